/*
 * Declares Image, a NativeObject over a GDI+ image handle, together with the plain records its
 * methods fill or read: codec descriptions, encoder parameters, property items and palettes. Texts
 * in these records are either GUID texts or OEM text. Loaders and clone go through NativeObject's
 * creation path. storeHandle keeps image_ equal to the handle the base hands over and passes it on
 * to subclasses.
 */
#pragma once
// A GDI+ image: decoded from bytes (kept alive in its own stream), measured, drawn by
// Graphics, and encoded back to bytes through the encoder of a format GUID text.
#include <optional>
#include <vector>

#include "graphics/MemoryStream.h"
#include "graphics/NativeObject.h"

namespace kx {

// GDI+'s image formats as GUID texts (registry form, upper case).
extern const char* const kImageFormatPng;  // "{B96B3CAF-0728-11D3-9D7B-0000F81EF32E}"
extern const char* const kImageFormatBmp;  // "{B96B3CAB-0728-11D3-9D7B-0000F81EF32E}"
extern const char* const kImageFormatJpeg;
extern const char* const kImageFormatMemoryBmp;

// Filled by encoderList from GDI+'s codec descriptions; sigPattern and sigMask each hold sigCount
// × sigSize bytes.
struct CodecRecord {
    Text classId, formatId;
    Text codecName, dllName, formatDescription, filenameExtension, mimeType;
    unsigned flags = 0, version = 0, sigCount = 0, sigSize = 0;
    ByteBlock sigPattern, sigMask;
};

struct EncoderParameterRecord {
    Text category;  // GUID text
    // Holds valueCount values of valueType, with their raw bytes in value, sized by the type: 2
    // values of a 4-byte type take 8 bytes.
    unsigned valueCount = 0;
    int valueType = 0;
    ByteBlock value;
};

struct EncoderParameterSet {
    // When the set is packed for GDI+, count is used only if it lies from 0 up to the number of
    // entries; otherwise all entries are counted.
    int count = 0;
    std::vector<EncoderParameterRecord> entries;
};

struct PropertyRecord {
    int id = 0;
    // The byte length of the value as GDI+ reports it; value may be shorter when the buffer GDI+
    // filled held fewer bytes.
    int length = 0;
    int type = 0;
    ByteBlock value;
};

struct PaletteRecord {
    int flags = 0;
    // The number of entries in use; when the palette is set, a count outside the range of entries
    // is replaced by the number of entries.
    int count = 0;
    std::vector<ArgbColor> entries;
};

class Image : public NativeObject {
public:
    Image() = default;
    // Disposes on destruction; a virtual call made from this destructor runs Image's own dispose.
    ~Image() override { dispose(); }

    virtual int dispose();
    virtual int loadFromFile(const Text& fileName, bool useIcm = false);
    virtual int loadFromFileW(const ByteBlock& fileName, bool useIcm = false);
    virtual int loadFromBytes(const ByteBlock& bytes, bool useIcm = false);
    int clone(NativeObject& target) const;

    int saveToFile(const Text& fileName, std::optional<Text> format = std::nullopt,
                   const EncoderParameterSet* parameters = nullptr) const;
    int saveToFileW(const ByteBlock& fileName, std::optional<Text> format = std::nullopt,
                    const EncoderParameterSet* parameters = nullptr) const;
    ByteBlock saveToBytes(std::optional<Text> format = std::nullopt,
                          const EncoderParameterSet* parameters = nullptr) const;
    int saveAdd(const EncoderParameterSet& parameters) const;
    int saveAddImage(const NativeObject& image, const EncoderParameterSet& parameters) const;
    int getEncoderParameterList(const Text& format, EncoderParameterSet& out) const;

    Text getRawFormat() const;
    RectF getBounds(int& unit) const;
    SizeF getDimension() const;
    int getType() const;
    unsigned getWidth() const;
    unsigned getHeight() const;
    float getHorizontalResolution() const;
    float getVerticalResolution() const;
    unsigned getFlags() const;
    int getPixelFormat() const;
    int getThumbnail(int width, int height, NativeObject& target) const;

    unsigned getFrameCount(const Text& dimension) const;
    int getFrameDimensionsList(std::vector<Text>& out) const;
    int selectActiveFrame(const Text& dimension, unsigned index);
    int getFrameDelays(std::vector<int>& out) const;

    int getPropertyItem(int id, PropertyRecord& out) const;
    int setPropertyItem(const PropertyRecord& item);
    int removePropertyItem(int id);
    int getPropertyIdList(std::vector<int>& out) const;

    int rotateFlip(int type);
    int getPalette(PaletteRecord& out) const;
    int setPalette(const PaletteRecord& palette);

    Gdiplus::GpImage* imageHandle() const { return image_; }
    const MemoryStream& stream() const { return stream_; }

protected:
    // Keeps image_ and then lets a subclass record the same handle under its own type through
    // storeDerivedHandle.
    void storeHandle(void* handle) override {
        image_ = static_cast<Gdiplus::GpImage*>(handle);
        storeDerivedHandle(handle);
    }
    virtual void storeDerivedHandle(void*) {}
    int deleteNative() override { return dispose(); }

    // Holds the bytes given to loadFromBytes for as long as the image lives.
    MemoryStream stream_;

private:
    int saveToFileImpl(const WCHAR* fileName, const Text& format, const EncoderParameterSet* parameters) const;

    Gdiplus::GpImage* image_ = nullptr;
};

// The class id of the first encoder whose format id equals the text exactly; empty if none.
Text findEncoderForFormat(const Text& format);
int encoderList(std::vector<CodecRecord>& out);
Text guidToText(const GUID& guid);
Text guidToText(const ByteBlock& sixteenBytes);
Text wideToOemText(const WCHAR* text);
GUID textToGuid(const Text& text);

}  // namespace kx
