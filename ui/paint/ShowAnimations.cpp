// The show animations a form plays on its first paint.
#include "ui/core/Form.h"

void Form::playShowAnimation(int) { redraw(0); }
