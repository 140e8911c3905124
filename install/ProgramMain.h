#pragma once

// The executable's only entry: runs the whole program and returns 0 when its message loop ends.
int programMain();
