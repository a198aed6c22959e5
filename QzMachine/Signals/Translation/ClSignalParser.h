#pragma once
#include <cstdint>

#include "QzMachine/Dev/ClParser.h"
#include "QzMachine/Signals/Translation/ClDataSource.h"

class ClSequenceFilter;
class ClSignalTranslator;
class InAdapterFactory;
class InDataStream;
class InMemoryAllocator;

// Compiles one control map into a translator: every control's expression becomes
// a tree of adapters and filters. A control whose expression fails (an unknown
// keyword or prefix, a type mismatch, an adapter the factory cannot make) is left
// out and the rest of the map is still read. Punctuation is taken on trust; only
// the closing braces are checked. The filter factory and the adapter factory are
// pointed at the tree's allocator by the caller around exec().
class ClSignalParser : public ClParser
{
public:
    static constexpr int scMaxNameLength = 127;
    // Elements of a SEQUENCE's SET or STEPS list.
    static constexpr int scMaxSequenceElements = 63;
    // Filters nested inside one another; no real map comes near it, and deeper
    // text would only run the recursive reader out of stack.
    static constexpr int scMaxFilterDepth = 64;

    ClSignalParser(InDataStream* stream, InAdapterFactory* adapterFactory, InMemoryAllocator* allocator,
                   ClSignalTranslator* translator);

    // 0 when the map was read to its closing brace, -1 otherwise (also when the
    // text ends early, or with a log line when filters nest deeper than
    // scMaxFilterDepth). Controls built before the failure stay in the translator.
    int exec();

    InMemoryAllocator* getAllocator() const { return mpAllocator; }

    static bool isCompatible(ClDataSource::eSourceType expected, ClDataSource::eSourceType actual)
    {
        return expected == ClDataSource::UNTYPED_SOURCE || expected == actual;
    }

    // A parsed expression: at most one face is set; neither when it failed.
    struct Expression
    {
        ClFloatSource* mpFloat = nullptr;
        ClBooleanSource* mpBoolean = nullptr;
        bool failed() const { return !mpFloat && !mpBoolean; }
    };

protected:
    bool getNextCharacter(char* character) override;
    void ungetCharacter(char character) override;
    // The stream cannot tell its end from a failure: the tokenizer ends the text
    // with a read error and an end-of-data token.
    int getCharacterStatus() override { return 0; }

private:
    int parseRequiredToken(unsigned int kind, const char* name);
    bool isWord() const { return mToken == TOKEN_STRING; }
    bool isWord(const char* text) const;
    void parseSignal();
    Expression parseFilter(ClDataSource::eSourceType expected);
    // Counts the nesting around createNestedFilter, which reads the keyword's arguments.
    Expression createFilter(const char* keyword, ClDataSource::eSourceType expected);
    Expression createNestedFilter(const char* keyword, ClDataSource::eSourceType expected);
    Expression parseSequenceFilter(ClDataSource::eSourceType expected);
    bool parseSequenceList(ClBooleanSource** elements, int& count);
    Expression getNamedFloatSource(ClDataSource::eSourceType expected, const char* name);
    Expression getNamedBooleanSource(ClDataSource::eSourceType expected, const char* name);
    Expression getNamedSignalSource(ClDataSource::eSourceType expected, const char* name);
    Expression getPersistentStoreFloatSource(ClDataSource::eSourceType expected, const char* key);
    Expression getPersistentStoreBooleanSource(ClDataSource::eSourceType expected, const char* key);
    Expression getProfileBooleanSource(ClDataSource::eSourceType expected, const char* key);

    InDataStream* mpDataStream;
    InAdapterFactory* mpAdapterFactory;
    InMemoryAllocator* mpAllocator;
    ClSignalTranslator* mpSignalTranslator;
    uint32_t mChannel;
    int mFilterDepth;
    // Set once the nesting limit is passed: the compile ends.
    bool mbTooDeep;
};
