/*
 * Turns the translator's nodes into prompt texts that are looked up by control name. A build walks
 * the nodes, asks for the inputs behind each one, and writes a font glyph or the input's plain
 * name for each input. Entries grow from the front of the buffer and point to their texts by
 * offset, so the text area must start behind the last entry that may be written. Until a map is
 * built, a default select prompt stands in. Building holds the text-style lock and runs inside the
 * controller's profile context.
 */
#include "QzEngine/EngineHID/Impl/ClInputDescriptionDictionary.h"

#include "QzEngine/Assets/ClFontAsset.h"
#include "QzEngine/EngineGUI/Assets/ClFont.h"
#include "QzEngine/EngineGUI/QzTextStyleManagement.h"
#include "QzEngine/EngineHID/ClDeviceSource.h"
#include "QzEngine/EngineHID/ClInputController.h"
#include "QzEngine/EngineHID/Impl/QzControllerContext.h"
#include "QzEngine/InAssetRetriever.h"
#include "QzMachine/MachineHID/ClInputDescription.h"
#include "QzMachine/Signals/Translation/ClSignalTranslator.h"

#include <cstdio>
#include <cstring>

const ClUtf8Ptr ClInputDescriptionDictionary::smEmptyDescription;

namespace
{
// Appends one character if it and the closing NUL still fit before `end`.
void appendCodepoint(uint8_t*& text, const uint8_t* end, uint32_t codepoint)
{
    unsigned char bytes[4];
    const unsigned int length = ClUtf8Ptr::getUtf8Encoding(codepoint, bytes, sizeof(bytes));
    // The strict comparison reserves the NUL's byte: with 3 bytes left, a 2-byte character fits
    // and a 3-byte one is dropped whole.
    if (length != 0 && text + length < end)
    {
        std::memcpy(text, bytes, length);
        text += length;
    }
}

// Copies byte by byte and cuts a long name short where appendCodepoint() would drop it, still
// leaving one byte for the NUL.
void appendText(uint8_t*& text, const uint8_t* end, const char* name)
{
    for (const char* p = name; *p && text + 1 < end; ++p)
    {
        *text++ = static_cast<uint8_t>(*p);
    }
}
} // namespace

// The entries overlay the start of the byte buffer, whose 4-byte alignment suits their fields. The
// index is not checked, so callers keep it in range.
ClInputDescriptionDictionary::Entry* ClInputDescriptionDictionary::entry(uint32_t index)
{
    return reinterpret_cast<Entry*>(maBuffer) + index;
}

const ClInputDescriptionDictionary::Entry* ClInputDescriptionDictionary::entry(uint32_t index) const
{
    return reinterpret_cast<const Entry*>(maBuffer) + index;
}

void ClInputDescriptionDictionary::clear()
{
    mEntryCount = 0;
    std::memset(maBuffer, 0, sizeof(maBuffer));
}

bool ClInputDescriptionDictionary::addDefault(SYMBOL name, uint32_t codepoint)
{
    if (mEntryCount >= scMaxDefaults)
    {
        return false;
    }
    // Entry 3 has its text at 512 + 24 = 536. The 64 possible entries fill the first half exactly,
    // and their 8-byte texts fill the second.
    const uint32_t offset = scBufferSize / 2 + 8 * mEntryCount;
    uint8_t* text = maBuffer + offset;
    std::memset(text, 0, 8);
    // At most 7 bytes of text and the NUL.
    ClUtf8Ptr::getUtf8Encoding(codepoint, text, 7);
    *entry(mEntryCount) = {uint32_t(name), offset};
    ++mEntryCount;
    return true;
}

void ClInputDescriptionDictionary::buildDefault()
{
    mEntryCount = 0;
    addDefault(QzMakeSymbol("HUD_SELECT"), scSelectGlyph);
}

// Overwrites the select prompt where it lies, which leaves the other entries and their offsets as
// they are.
void ClInputDescriptionDictionary::onMissingControlMap()
{
    const SYMBOL select = QzMakeSymbol("HUD_SELECT");
    for (uint32_t i = 0; i < mEntryCount; ++i)
    {
        if (entry(i)->mName != uint32_t(select))
        {
            continue;
        }
        uint8_t* text = maBuffer + entry(i)->mText;
        // The limit keeps the scan inside the buffer even if no NUL follows.
        const size_t length = strnlen(reinterpret_cast<const char*>(text), scBufferSize - entry(i)->mText - 1);
        unsigned char bytes[4];
        const unsigned int size = ClUtf8Ptr::getUtf8Encoding(scSelectGlyph, bytes, sizeof(bytes));
        // The select glyph takes 3 bytes in UTF-8, so an old text of 2 bytes or fewer cannot hold
        // it.
        if (size > length)
        {
            // The glyph would run into the next text: start over from the defaults.
            buildDefault();
            return;
        }
        // Wipes the whole old text first, so the shorter glyph is followed by zeros and not by
        // leftover characters.
        std::memset(text, 0, length);
        std::memcpy(text, bytes, size);
        return;
    }
    // A map without a select control left none: the default comes back.
    buildDefault();
}

ClUtf8Ptr ClInputDescriptionDictionary::getInputDescription(SYMBOL control) const
{
    for (uint32_t i = 0; i < mEntryCount; ++i)
    {
        if (entry(i)->mName == uint32_t(control))
        {
            // The result refers to the buffer itself, so a later build changes the text under a
            // reader that does not hold the text-style lock.
            return ClUtf8Ptr(maBuffer + entry(i)->mText);
        }
    }
    return smEmptyDescription;
}

void ClInputDescriptionDictionary::build(const ClInputController* controller)
{
    // Text being drawn may be reading these descriptions (button markup).
    QzTextStyleManagement::lock();
    buildLocked(controller);
    QzTextStyleManagement::unlock();
}

void ClInputDescriptionDictionary::buildLocked(const ClInputController* controller)
{
    const ClSignalTranslator* translator = controller ? controller->getTranslator() : nullptr;
    const ClDeviceSource* source = controller ? controller->getSource() : nullptr;
    // Returns before anything is touched, so the existing prompts remain.
    if (!translator)
    {
        return;
    }
    const ClFontAsset* fontAsset =
        InAssetRetriever::smpRetriever ? InAssetRetriever::smpRetriever->getFont("Small") : nullptr;
    const InPromptFont* font = fontAsset ? fontAsset->getFont() : nullptr;
    QzBeginControllerContext(*controller);

    mEntryCount = 0;
    const uint32_t nodes = translator->getNodeCount();
    // Room for the entries is set aside up front: 20 nodes put the first text at offset 160 and
    // leave 864 bytes for texts.
    const uint32_t firstText = 8 * (nodes < scMaxEntries ? nodes : scMaxEntries);
    uint8_t* text = maBuffer + firstText;
    const uint8_t* end = maBuffer + scBufferSize;
    // Both append helpers stop short of the end, so once a pass starts there is still a byte for
    // its closing NUL.
    for (uint32_t node = 0; node < nodes && mEntryCount < scMaxEntries && text < end; ++node)
    {
        const SYMBOL name = translator->getNodeName(node);
        *entry(mEntryCount) = {uint32_t(name), uint32_t(text - maBuffer)};

        alignas(4) unsigned char pairs[128];
        ClInputDescription description;
        description.setBuffer(pairs, sizeof(pairs));
        const unsigned int count = description.build(translator, name);
        for (unsigned int i = 0; i < count; ++i)
        {
            const ClInputDescription::Entry pair = description.getEntry(i);
            const int32_t channel = static_cast<int32_t>(pair.mChannel);
            const SYMBOL input = pair.mName;
            // A negative channel is no device slot. With -2 the name field holds a code point to
            // show directly; other negative values show the no-glyph character.
            if (channel < 0)
            {
                appendCodepoint(text, end, channel == -2 ? uint32_t(pair.mName) : scNoGlyph);
                continue;
            }
            const char* inputName = source ? source->getName(uint32_t(channel), input) : nullptr;
            if (!inputName || !font)
            {
                appendCodepoint(text, end, scNoGlyph);
                continue;
            }
            char glyphName[32];
            // An input named "a" becomes "wii_a". Names are cut at 31 characters to fit the array.
            std::snprintf(glyphName, sizeof(glyphName), "%s_%s", "wii", inputName);
            const uint32_t glyph = font->getCodepointFromName(QzMakeSymbol(glyphName));
            if (glyph == scNoGlyph)
            {
                // The font has no glyph of that name, so the prompt spells out the input's name.
                appendText(text, end, inputName);
            }
            else
            {
                appendCodepoint(text, end, glyph);
            }
        }
        *text++ = 0;
        ++mEntryCount;
    }
    QzEndControllerContext();
}
