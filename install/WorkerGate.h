#pragma once
// Keeps the exit clean-up from releasing what a worker thread still uses. A worker
// counts itself in for the whole of its run; the clean-up first closes the gate (no
// worker starts its work after that) and releases the globals only when no worker is
// in. With one still running, the globals are left to the end of the process, which
// ends the worker with it. Both sides use sequentially consistent atomics: either the
// worker sees the gate closed, or the clean-up sees the worker.
#include <atomic>

class WorkerGate {
public:
    // Worker: false when the program is already ending (the worker must do nothing).
    bool enter();
    void leave();
    // Exit clean-up: closes the gate; true when no worker is in, so globals may go.
    bool closeWhenIdle();
    int running() const { return running_.load(); }

private:
    std::atomic<int> running_{0};
    std::atomic<bool> closing_{false};
};

WorkerGate& workerGate();

// A worker's stay inside the gate.
class WorkerScope {
public:
    explicit WorkerScope(WorkerGate& gate) : gate_(gate), entered_(gate.enter()) {}
    ~WorkerScope() {
        if (entered_) gate_.leave();
    }
    WorkerScope(const WorkerScope&) = delete;
    WorkerScope& operator=(const WorkerScope&) = delete;
    bool entered() const { return entered_; }

private:
    WorkerGate& gate_;
    bool entered_;
};
