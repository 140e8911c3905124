// The executable's handler for an exception nothing catches: it ends the program at once,
// as the runtime's default does. The default first writes the exception's demangled type to
// standard error, which a window program has none of, and brings the runtime's whole C++
// name demangler (about 45 KB) into the exe for it. Defining the handler here keeps that out.
#include <cstdlib>

namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx
