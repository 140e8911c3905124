#pragma once
// The controls' benchmarks run on the main window's model: a 588 x 438 layered form with a
// white background, a border and rounded corners, shown and painted once.
#include "PaintTestSupport.h"
#include "ui/core/Form.h"

namespace bench {

struct Host {
    Host() {
        AttachOptions o;
        o.backgroundColor = 0xFFFFFF;
        o.border = true;
        o.roundedCorners = true;
        o.showTitle = false;  // the test window's text is no title of the model
        form.attachToWindow(window.get(), o);
        ShowWindow(window.get(), SW_SHOWNOACTIVATE);
        UpdateWindow(window.get());
        painttest::pumpMessages(100);
    }
    Form form;  // outlives its window, whose procedure it is
    painttest::TestWindow window{50, 50, 588, 438};
};

}  // namespace bench
