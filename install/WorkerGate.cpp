#include "install/WorkerGate.h"

namespace {
WorkerGate gate;  // trivially destructible: still there for a worker after static destruction
}

WorkerGate& workerGate() { return gate; }

bool WorkerGate::enter() {
    running_.fetch_add(1);
    if (!closing_.load()) return true;
    running_.fetch_sub(1);
    return false;
}

void WorkerGate::leave() { running_.fetch_sub(1); }

bool WorkerGate::closeWhenIdle() {
    closing_.store(true);
    return running_.load() == 0;
}
