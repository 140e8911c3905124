/*
 * Defines the check-box and auxiliary glyph strips and loads each from its payload bytes, the
 * second with kAuxSeparator.
 */
#include "ui/core/GlyphStrips.h"

#include "payload/PayloadTable.h"

kx::ImageStrip checkBoxGlyphs;
kx::ImageStrip auxGlyphs;

namespace {
constexpr std::uint32_t kAuxSeparator = 0x7F007F;
}

void loadGlyphStrips() {
    checkBoxGlyphs.load(payloadBytes(PayloadId::checkBoxGlyphs));
    auxGlyphs.load(payloadBytes(PayloadId::auxGlyphs), kAuxSeparator);
}
