// The shipped 32-bit exe's size, whole and without its resource section (the embedded
// payloads and pictures), and its largest sections. Goal: at most 400 KB without resources.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

int main() {
    // KX_SHIPPED_EXE is a build path, and prefixing Z: and turning its slashes into backslashes
    // gives its Wine path.
    std::string path = std::string("Z:") + KX_SHIPPED_EXE;
    for (char& c : path)
        if (c == '/') c = '\\';
    std::ifstream in(path, std::ios::binary);
    std::vector<char> exe((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A missing file leaves the vector empty, and this size check catches that.
    if (exe.size() < sizeof(IMAGE_DOS_HEADER)) {
        std::printf("# %s not found: build it with tools/build.sh i686\n", path.c_str());
        return 1;
    }
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(exe.data());
    // The file must carry the MZ signature, and the NT headers must fit inside it before they are
    // read.
    if (dos->e_magic != IMAGE_DOS_SIGNATURE || dos->e_lfanew + sizeof(IMAGE_NT_HEADERS32) > exe.size()) return 1;
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(exe.data() + dos->e_lfanew);
    const auto* section = IMAGE_FIRST_SECTION(nt);
    unsigned resources = 0;
    for (unsigned i = 0; i < nt->FileHeader.NumberOfSections; ++i, ++section) {
        // A full eight-byte section name has no terminator, so it is copied into a zeroed
        // nine-byte buffer.
        char name[IMAGE_SIZEOF_SHORT_NAME + 1] = {};
        std::memcpy(name, section->Name, IMAGE_SIZEOF_SHORT_NAME);
        if (std::string(name) == ".rsrc") resources += section->SizeOfRawData;
        if (section->SizeOfRawData >= 4096)
            std::printf("shipped_exe_section%s %.1f KB\n", name, section->SizeOfRawData / 1024.0);
    }
    std::printf("shipped_exe %.1f KB\n", exe.size() / 1024.0);
    // Only the raw size of the .rsrc sections is subtracted from the file size.
    std::printf("shipped_exe_without_resources %.1f KB\n", (exe.size() - resources) / 1024.0);
    return 0;
}
