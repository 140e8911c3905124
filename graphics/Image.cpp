/*
 * Wraps a GDI+ image: loading from a file or from bytes, cloning, saving through an encoder chosen
 * by a format GUID text, and reading or changing frames, property items and the palette. GDI+'s
 * variable-size records are built in, or read from, a zeroed Scratch buffer and copied into the
 * caller's plain records before that buffer is freed. Format and category GUIDs travel as text in
 * StringFromGUID2's braced form. guidToText and textToGuid convert between the two, and
 * findEncoderForFormat maps a format text to an encoder class id by exact comparison over
 * encoderList. Bytes loaded through loadFromBytes stay in stream_ until dispose closes it after
 * the image.
 */
#include "graphics/Image.h"

#include <cstring>

namespace kx {

const char* const kImageFormatPng = "{B96B3CAF-0728-11D3-9D7B-0000F81EF32E}";
const char* const kImageFormatBmp = "{B96B3CAB-0728-11D3-9D7B-0000F81EF32E}";
const char* const kImageFormatJpeg = "{B96B3CAE-0728-11D3-9D7B-0000F81EF32E}";
const char* const kImageFormatMemoryBmp = "{B96B3CAA-0728-11D3-9D7B-0000F81EF32E}";

namespace {

// Zeroed scratch with the alignment of GDI+'s records (vector storage is new-aligned).
struct Scratch {
    // Rounds up to whole 8-byte words and adds one more: 20 bytes gives 3 + 1 = 4 words, or 32
    // bytes, all zero, so any field GDI+ leaves unwritten reads as zero.
    explicit Scratch(size_t bytes) : words((bytes + 7) / 8 + 1, 0) {}
    template <typename T>
    T* as() { return reinterpret_cast<T*>(words.data()); }
    std::vector<unsigned long long> words;
};

// An EncoderParameterSet in GDI+'s EncoderParameters layout; the values stay in the
// caller's records, which live through the call.
class PackedParameters {
public:
    // Sized for the header plus one EncoderParameter per entry. A null set asks for zero bytes,
    // which Scratch still turns into one word, and leaves packed_ null, so get() hands GDI+ no
    // parameters.
    explicit PackedParameters(const EncoderParameterSet* set)
        : scratch_(set ? sizeof(Gdiplus::EncoderParameters) +
                             set->entries.size() * sizeof(Gdiplus::EncoderParameter)
                       : 0) {
        if (!set) return;
        auto* p = scratch_.as<Gdiplus::EncoderParameters>();
        size_t n = set->entries.size();
        // The count handed over never exceeds the entries actually packed.
        p->Count = static_cast<UINT>(set->count >= 0 && static_cast<size_t>(set->count) < n ? set->count : n);
        for (size_t i = 0; i < n; ++i) {
            const EncoderParameterRecord& e = set->entries[i];
            Gdiplus::EncoderParameter& q = p->Parameter[i];
            q.Guid = textToGuid(e.category);
            q.NumberOfValues = e.valueCount;
            q.Type = static_cast<ULONG>(e.valueType);
            // Value points into the caller's ByteBlock, so the set must outlive every use of
            // get().
            q.Value = const_cast<unsigned char*>(e.value.data());
        }
        packed_ = p;
    }
    const Gdiplus::EncoderParameters* get() const { return packed_; }

private:
    Scratch scratch_;
    const Gdiplus::EncoderParameters* packed_ = nullptr;
};

// Byte size of count values of a value type code: codes 1, 2 and 7 take one byte per value, 3
// takes two, 4 takes four, 5 and 6 take eight, and 8 takes sixteen. For example, type 3 with 5
// values gives 10. Unknown codes give 0, so their values are copied as empty.
size_t encoderValueBytes(int type, unsigned count) {
    switch (type) {
    case 1: case 2: case 7: return count;
    case 3: return 2ull * count;
    case 4: return 4ull * count;
    case 5: case 6: return 8ull * count;
    case 8: return 16ull * count;
    default: return 0;
    }
}

// A null pointer or a zero length gives an empty block, and the pointer is never read.
ByteBlock copyBytes(const void* p, size_t n) {
    if (!p || !n) return {};
    auto* b = static_cast<const unsigned char*>(p);
    return ByteBlock(b, b + n);
}

}  // namespace

// With nothing held, 0 is returned without calling GDI+. The stream is closed only after the image
// is disposed, because an image loaded from a stream reads from it for its whole life.
int Image::dispose() {
    if (!image_) return 0;
    Gdiplus::GpStatus s = KX_GDIP(GdipDisposeImage, image_);
    setNative(nullptr);
    stream_.close();
    return gdip::ok(s);
}

int Image::loadFromFile(const Text& fileName, bool useIcm) {
    return loadFromFileW(toWideText(fileName), useIcm);
}

int Image::loadFromFileW(const ByteBlock& fileName, bool useIcm) {
    prepareCreate();
    Gdiplus::GpImage* out = nullptr;
    const WCHAR* name = wideArg(fileName).text;
    Gdiplus::GpStatus s = useIcm ? KX_GDIP(GdipLoadImageFromFileICM, name, &out)
                                 : KX_GDIP(GdipLoadImageFromFile, name, &out);
    return created(out, s);
}

int Image::loadFromBytes(const ByteBlock& bytes, bool useIcm) {
    prepareCreate();
    // The bytes are opened in stream_ and kept there, because GDI+ reads the image from that
    // stream after loading; dispose closes it.
    stream_.openFromBytes(bytes);
    Gdiplus::GpImage* out = nullptr;
    Gdiplus::GpStatus s = useIcm ? KX_GDIP(GdipLoadImageFromStreamICM, stream_.getStream(), &out)
                                 : KX_GDIP(GdipLoadImageFromStream, stream_.getStream(), &out);
    return created(out, s);
}

int Image::clone(NativeObject& target) const {
    Gdiplus::GpImage* out = nullptr;
    // The clone and the status go to handedTo, so the target, not this image, takes the new
    // handle.
    return handedTo(target, out, KX_GDIP(GdipCloneImage, image_, &out));
}

int Image::saveToFileImpl(const WCHAR* fileName, const Text& format, const EncoderParameterSet* parameters) const {
    // An empty encoder text means no encoder matched the format, and 0 is returned without calling
    // GDI+.
    Text encoder = findEncoderForFormat(format);
    if (encoder.empty()) return 0;
    CLSID clsid = textToGuid(encoder);
    PackedParameters packed(parameters);
    return gdip::ok(KX_GDIP(GdipSaveImageToFile, image_, fileName, &clsid, packed.get()));
}

int Image::saveToFile(const Text& fileName, std::optional<Text> format, const EncoderParameterSet* parameters) const {
    ByteBlock name = toWideText(fileName);
    // Without a format, the image's raw format text picks the encoder.
    return saveToFileImpl(wideArg(name).text, format ? *format : getRawFormat(), parameters);
}

int Image::saveToFileW(const ByteBlock& fileName, std::optional<Text> format, const EncoderParameterSet* parameters) const {
    // Without a format, this form uses the BMP format text rather than the raw format.
    return saveToFileImpl(wideArg(fileName).text, format ? *format : Text(kImageFormatBmp), parameters);
}

ByteBlock Image::saveToBytes(std::optional<Text> format, const EncoderParameterSet* parameters) const {
    Text encoder = findEncoderForFormat(format ? *format : getRawFormat());
    if (encoder.empty()) return {};
    CLSID clsid = textToGuid(encoder);
    PackedParameters packed(parameters);
    MemoryStream sink;
    // The sink starts empty; GDI+ writes the encoded image into it, and all of its bytes are read
    // back.
    sink.openFromBytes({}, 0u);
    KX_GDIP(GdipSaveImageToStream, image_, sink.getStream(), &clsid, packed.get());
    return sink.readBytes();
}

int Image::saveAdd(const EncoderParameterSet& parameters) const {
    PackedParameters packed(&parameters);
    return gdip::ok(KX_GDIP(GdipSaveAdd, image_, packed.get()));
}

int Image::saveAddImage(const NativeObject& image, const EncoderParameterSet& parameters) const {
    PackedParameters packed(&parameters);
    return gdip::ok(KX_GDIP(GdipSaveAddImage, image_, nativeOf<Gdiplus::GpImage>(image), packed.get()));
}

int Image::getEncoderParameterList(const Text& format, EncoderParameterSet& out) const {
    CLSID clsid = textToGuid(findEncoderForFormat(format));
    UINT size = 0;
    // GDI+ reports the list size first. The buffer is at least one header long, so reading Count
    // stays in bounds even when GDI+ asks for less.
    if (KX_GDIP(GdipGetEncoderParameterListSize, image_, &clsid, &size) != Gdiplus::Ok) return 0;
    Scratch buffer(size > sizeof(Gdiplus::EncoderParameters) ? size : sizeof(Gdiplus::EncoderParameters));
    auto* list = buffer.as<Gdiplus::EncoderParameters>();
    if (KX_GDIP(GdipGetEncoderParameterList, image_, &clsid, size, list) != Gdiplus::Ok) return 0;
    // Each GDI+ entry becomes a record whose value is copied out of the buffer, sized by
    // encoderValueBytes: type 4 with 1 value copies 4 bytes.
    out.entries.assign(list->Count, EncoderParameterRecord{});
    for (UINT i = 0; i < list->Count; ++i) {
        const Gdiplus::EncoderParameter& p = list->Parameter[i];
        EncoderParameterRecord& r = out.entries[i];
        r.category = guidToText(p.Guid);
        r.valueCount = p.NumberOfValues;
        r.valueType = static_cast<int>(p.Type);
        r.value = copyBytes(p.Value, encoderValueBytes(r.valueType, r.valueCount));
    }
    out.count = static_cast<int>(list->Count);
    return 1;
}

Text Image::getRawFormat() const {
    GUID g{};
    // The result is in guidToText's form, the same form findEncoderForFormat compares against the
    // encoders' format ids.
    KX_GDIP(GdipGetImageRawFormat, image_, &g);
    return guidToText(g);
}

RectF Image::getBounds(int& unit) const {
    RectF r(0, 0, 0, 0);
    Gdiplus::Unit u = Gdiplus::UnitWorld;
    // unit is written only on success; on failure the caller's unit is kept and the rectangle
    // stays all zero.
    if (KX_GDIP(GdipGetImageBounds, image_, &r, &u) == Gdiplus::Ok) unit = u;
    return r;
}

SizeF Image::getDimension() const {
    Gdiplus::REAL w = 0, h = 0;
    KX_GDIP(GdipGetImageDimension, image_, &w, &h);
    return SizeF(w, h);
}

int Image::getType() const {
    return KX_GDIP_GET(Gdiplus::ImageType, GdipGetImageType, image_);
}

unsigned Image::getWidth() const {
    return KX_GDIP_GET(UINT, GdipGetImageWidth, image_);
}

unsigned Image::getHeight() const {
    return KX_GDIP_GET(UINT, GdipGetImageHeight, image_);
}

float Image::getHorizontalResolution() const {
    return KX_GDIP_GET(Gdiplus::REAL, GdipGetImageHorizontalResolution, image_);
}

float Image::getVerticalResolution() const {
    return KX_GDIP_GET(Gdiplus::REAL, GdipGetImageVerticalResolution, image_);
}

unsigned Image::getFlags() const {
    return KX_GDIP_GET(UINT, GdipGetImageFlags, image_);
}

int Image::getPixelFormat() const {
    Gdiplus::PixelFormat v = 0;
    KX_GDIP(GdipGetImagePixelFormat, image_, &v);
    return static_cast<int>(v);
}

int Image::getThumbnail(int width, int height, NativeObject& target) const {
    Gdiplus::GpImage* out = nullptr;
    return handedTo(target, out,
                    KX_GDIP(GdipGetImageThumbnail, image_, static_cast<UINT>(width), static_cast<UINT>(height), &out,
                            nullptr, nullptr));
}

unsigned Image::getFrameCount(const Text& dimension) const {
    GUID g = textToGuid(dimension);
    return KX_GDIP_GET(UINT, GdipImageGetFrameCount, image_, &g);
}

int Image::getFrameDimensionsList(std::vector<Text>& out) const {
    UINT n = 0;
    if (KX_GDIP(GdipImageGetFrameDimensionsCount, image_, &n) != Gdiplus::Ok) return 0;
    // The vector has at least one element, so data() is never null even when n is 0.
    std::vector<GUID> ids(n ? n : 1);
    Gdiplus::GpStatus s = KX_GDIP(GdipImageGetFrameDimensionsList, image_, ids.data(), n);
    out.clear();
    for (UINT i = 0; i < n; ++i) out.push_back(guidToText(ids[i]));
    return gdip::ok(s);
}

int Image::selectActiveFrame(const Text& dimension, unsigned index) {
    GUID g = textToGuid(dimension);
    return gdip::ok(KX_GDIP(GdipImageSelectActiveFrame, image_, &g, index));
}

int Image::getFrameDelays(std::vector<int>& out) const {
    PropertyRecord delays;
    if (!getPropertyItem(0x5100, delays)) return 0;
    // The property length is in bytes and each delay takes 4, so a length of 12 gives 3 delays.
    // The count is then limited to the bytes actually copied, so a length of 12 with 8 value bytes
    // gives 2.
    size_t n = static_cast<size_t>(delays.length > 0 ? delays.length : 0) / 4;
    if (n * 4 > delays.value.size()) n = delays.value.size() / 4;
    out.assign(n, 0);
    if (n) std::memcpy(out.data(), delays.value.data(), n * 4);
    return 1;
}

int Image::getPropertyItem(int id, PropertyRecord& out) const {
    UINT size = 0;
    if (KX_GDIP(GdipGetPropertyItemSize, image_, static_cast<PROPID>(id), &size) != Gdiplus::Ok) return 0;
    // The buffer is at least one header long, so the header fields below are read in bounds
    // whatever size GDI+ reported; because the buffer is zeroed, they read as zero if the fetch
    // failed.
    Scratch buffer(size > sizeof(Gdiplus::PropertyItem) ? size : sizeof(Gdiplus::PropertyItem));
    auto* item = buffer.as<Gdiplus::PropertyItem>();
    Gdiplus::GpStatus s = KX_GDIP(GdipGetPropertyItem, image_, static_cast<PROPID>(id), size, item);
    out.id = static_cast<int>(item->id);
    out.length = static_cast<int>(item->length);
    out.type = item->type;
    // The value follows the header inside the buffer GDI+ filled; never read past it.
    size_t avail = size > sizeof(Gdiplus::PropertyItem) ? size - sizeof(Gdiplus::PropertyItem) : 0;
    // Example: when GDI+ reports a size of the header plus 6 bytes and a length of 8, only 6 bytes
    // are copied.
    size_t n = item->length < avail ? item->length : avail;
    out.value = s == Gdiplus::Ok ? copyBytes(item->value, n) : ByteBlock();
    return gdip::ok(s);
}

int Image::setPropertyItem(const PropertyRecord& item) {
    Gdiplus::PropertyItem p{};
    p.id = static_cast<PROPID>(item.id);
    p.length = static_cast<ULONG>(item.length);
    p.type = static_cast<WORD>(item.type);
    // The value pointer is borrowed from item for the call; length is passed as the record states,
    // not taken from the value's size.
    p.value = const_cast<unsigned char*>(item.value.data());
    return gdip::ok(KX_GDIP(GdipSetPropertyItem, image_, &p));
}

int Image::removePropertyItem(int id) {
    return gdip::ok(KX_GDIP(GdipRemovePropertyItem, image_, static_cast<PROPID>(id)));
}

int Image::getPropertyIdList(std::vector<int>& out) const {
    UINT n = 0;
    if (KX_GDIP(GdipGetPropertyCount, image_, &n) != Gdiplus::Ok) return 0;
    std::vector<PROPID> ids(n ? n : 1);
    // A failed fetch gives no list: zeros would read as real property tags.
    if (n && KX_GDIP(GdipGetPropertyIdList, image_, n, ids.data()) != Gdiplus::Ok) return 0;
    out.assign(ids.begin(), ids.begin() + n);
    // The result is the number of ids, so 0 stands both for no properties and for a failed count.
    return static_cast<int>(n);
}

int Image::rotateFlip(int type) {
    return gdip::ok(KX_GDIP(GdipImageRotateFlip, image_, static_cast<Gdiplus::RotateFlipType>(type)));
}

int Image::getPalette(PaletteRecord& out) const {
    INT size = 0;
    if (KX_GDIP(GdipGetImagePaletteSize, image_, &size) != Gdiplus::Ok || size <= 0) return 0;
    Scratch buffer(static_cast<size_t>(size));
    auto* p = buffer.as<Gdiplus::ColorPalette>();
    if (KX_GDIP(GdipGetImagePalette, image_, p, size) != Gdiplus::Ok) return 0;
    // Example: with size equal to the entries' offset plus 16 bytes, 4 entries fit, so a Count of
    // 256 is cut to 4.
    size_t fits = (static_cast<size_t>(size) - offsetof(Gdiplus::ColorPalette, Entries)) / sizeof(Gdiplus::ARGB);
    size_t n = p->Count < fits ? p->Count : fits;
    out.flags = static_cast<int>(p->Flags);
    out.count = static_cast<int>(n);
    out.entries.assign(p->Entries, p->Entries + n);
    return 1;
}

int Image::setPalette(const PaletteRecord& palette) {
    size_t n = palette.entries.size();
    // There is room for at least one entry, so an empty palette still gives a complete record.
    // Count is clamped in the same way as PackedParameters' count, while all entries are copied.
    Scratch buffer(offsetof(Gdiplus::ColorPalette, Entries) + (n ? n : 1) * sizeof(Gdiplus::ARGB));
    auto* p = buffer.as<Gdiplus::ColorPalette>();
    p->Flags = static_cast<UINT>(palette.flags);
    p->Count = static_cast<UINT>(palette.count >= 0 && static_cast<size_t>(palette.count) < n ? palette.count : n);
    for (size_t i = 0; i < n; ++i) p->Entries[i] = palette.entries[i];
    return gdip::ok(KX_GDIP(GdipSetImagePalette, image_, p));
}

// ---- free functions -------------------------------------------------------------------

int encoderList(std::vector<CodecRecord>& out) {
    UINT n = 0, size = 0;
    if (KX_GDIP(GdipGetImageEncodersSize, &n, &size) != Gdiplus::Ok) return 0;
    out.assign(n, CodecRecord{});
    // No encoders gives an empty list and 0, which findEncoderForFormat treats as no match.
    if (n == 0) return 0;
    Scratch buffer(size);
    auto* codecs = buffer.as<Gdiplus::ImageCodecInfo>();
    if (KX_GDIP(GdipGetImageEncoders, n, size, codecs) != Gdiplus::Ok) return static_cast<int>(n);
    for (UINT i = 0; i < n; ++i) {
        const Gdiplus::ImageCodecInfo& c = codecs[i];
        CodecRecord& r = out[i];
        r.classId = guidToText(c.Clsid);
        r.formatId = guidToText(c.FormatID);
        // The texts point into the same buffer as the codec array, so they are converted to OEM
        // text before that buffer is freed.
        r.codecName = wideToOemText(c.CodecName);
        r.dllName = wideToOemText(c.DllName);
        r.formatDescription = wideToOemText(c.FormatDescription);
        r.filenameExtension = wideToOemText(c.FilenameExtension);
        r.mimeType = wideToOemText(c.MimeType);
        r.flags = c.Flags;
        r.version = c.Version;
        r.sigCount = c.SigCount;
        r.sigSize = c.SigSize;
        // The pattern and the mask each hold SigCount signatures of SigSize bytes: 2 signatures of
        // 8 bytes copy 16 bytes into each.
        size_t sig = static_cast<size_t>(c.SigCount) * c.SigSize;
        r.sigPattern = copyBytes(c.SigPattern, sig);
        r.sigMask = copyBytes(c.SigMask, sig);
    }
    return static_cast<int>(n);
}

Text findEncoderForFormat(const Text& format) {
    std::vector<CodecRecord> encoders;
    // The encoder list is fetched again on every call, and the match is by exact text, so a
    // lower-case GUID text finds nothing.
    int n = encoderList(encoders);
    for (int i = 0; i < n; ++i)
        if (encoders[i].formatId == format) return encoders[i].classId;
    return {};
}

Text guidToText(const GUID& guid) {
    WCHAR buffer[39] = {};
    // 39 wide characters hold the 38-character braced form plus its terminator.
    StringFromGUID2(guid, buffer, 39);
    return wideToOemText(buffer);
}

Text guidToText(const ByteBlock& sixteenBytes) {
    GUID g{};
    // At most 16 bytes are copied: a shorter block leaves the remaining GUID bytes zero, and a
    // longer one is cut.
    std::memcpy(&g, sixteenBytes.data(), sixteenBytes.size() < sizeof g ? sixteenBytes.size() : sizeof g);
    return guidToText(g);
}

Text wideToOemText(const WCHAR* text) {
    if (!text) return {};
    // The first call measures the output including its terminator. A result of 1 or less means an
    // empty input or a failed conversion, and both give empty text.
    int n = WideCharToMultiByte(CP_OEMCP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1) return {};
    Text out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_OEMCP, 0, text, -1, &out[0], n, nullptr, nullptr);
    out.resize(static_cast<size_t>(n - 1));  // the terminator is not part of the text
    return out;
}

GUID textToGuid(const Text& text) {
    GUID g{};
    if (text.empty()) return g;
    ByteBlock wide = toWideText(text);
    // An empty or unparsable text yields a zero-filled GUID rather than a partly written one.
    if (FAILED(CLSIDFromString(reinterpret_cast<LPCOLESTR>(wide.data()), &g))) g = GUID{};
    return g;
}

}  // namespace kx
