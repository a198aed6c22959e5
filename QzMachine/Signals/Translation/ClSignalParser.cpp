/*
 * Reads the text of a control map by recursive descent and builds a tree of sources for each
 * control. exec() walks the map and its sections, parseSignal() handles one control, and
 * parseFilter() decides by the token whether an operand is a number, a prefixed adapter name or a
 * filter keyword, whose arguments come back to parseFilter(). Types are passed down as the
 * expected kind and results come back as an Expression, where neither face set means failure. All
 * methods share the current token, so each must leave it where its caller expects. mChannel ties
 * names to the section being read, and mbTooDeep ends the whole compile.
 */
#include "QzMachine/Signals/Translation/ClSignalParser.h"

#include <cstring>

#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Dev/InDataStream.h"
#include "QzMachine/Signals/Translation/Adapters/InAdapterFactory.h"
#include "QzMachine/Signals/Translation/ClSignalTranslator.h"
#include "QzMachine/Signals/Translation/QzFilterFactory.h"
#include "QzMath/ClHashedString.h"
#include "QzMath/QzString.h"

namespace
{
using Expression = ClSignalParser::Expression;
using F = QzFilterFactory;

constexpr ClDataSource::eSourceType scFloat = ClDataSource::FLOAT_SOURCE;
constexpr ClDataSource::eSourceType scBoolean = ClDataSource::BOOLEAN_SOURCE;

// A null source needs no test here: it leaves both faces null, which failed() reports as a
// failure.
Expression floatResult(ClFloatSource* source)
{
    Expression e;
    e.mpFloat = source;
    return e;
}

Expression booleanResult(ClBooleanSource* source)
{
    Expression e;
    e.mpBoolean = source;
    return e;
}

// The keywords of the language with their argument kinds.
struct Keyword
{
    const char* mpName;
    // The kind the filter yields; it is compared with what the surrounding expression expects.
    ClDataSource::eSourceType mResult;
    int mArgumentCount;
    // Only the first mArgumentCount entries are read. The size matches the arguments array in
    // createNestedFilter(), so a keyword with four arguments needs both enlarged.
    ClDataSource::eSourceType maArguments[3];
    // Must read from each argument the face named in maArguments: SWITCH takes mpBoolean from a[0]
    // and mpFloat from a[1] and a[2], and the other face would be null.
    Expression (*mpCreate)(const Expression* a);
};

// Searched from the front by exact, case-sensitive comparison, so the order of the entries carries
// no meaning. SEQUENCE is absent because its lists vary in length and do not fit a fixed argument
// count.
const Keyword scaKeywords[] = {
    {"ABS",
     scFloat,
     1,
     {scFloat},
     [](const Expression* a) { return floatResult(F::createAbsValueFilter(a[0].mpFloat)); }},
    {"ADD",
     scFloat,
     2,
     {scFloat, scFloat},
     [](const Expression* a) { return floatResult(F::createAnalogSumFilter(a[0].mpFloat, a[1].mpFloat)); }},
    {"AND",
     scBoolean,
     2,
     {scBoolean, scBoolean},
     [](const Expression* a) { return booleanResult(F::createLogicalAndFilter(a[0].mpBoolean, a[1].mpBoolean)); }},
    {"CACHE",
     scFloat,
     2,
     {scFloat, scBoolean},
     [](const Expression* a) { return floatResult(F::createAnalogCacheFilter(a[0].mpFloat, a[1].mpBoolean)); }},
    {"COMPARE",
     scBoolean,
     3,
     {scFloat, scFloat, scFloat},
     [](const Expression* a)
     { return booleanResult(F::createAnalogComparisonFilter(a[0].mpFloat, a[1].mpFloat, a[2].mpFloat)); }},
    {"DEBOUNCE",
     scBoolean,
     1,
     {scBoolean},
     [](const Expression* a) { return booleanResult(F::createDigitalDebounceFilter(a[0].mpBoolean)); }},
    {"DERIVATIVE",
     scFloat,
     1,
     {scFloat},
     [](const Expression* a) { return floatResult(F::createDerivativeFilter(a[0].mpFloat)); }},
    {"HEADING",
     scFloat,
     2,
     {scFloat, scFloat},
     [](const Expression* a) { return floatResult(F::createHeadingFilter(a[0].mpFloat, a[1].mpFloat)); }},
    {"INTEGRAL",
     scFloat,
     1,
     {scFloat},
     [](const Expression* a) { return floatResult(F::createIntegralFilter(a[0].mpFloat)); }},
    {"LATCH",
     scBoolean,
     2,
     {scBoolean, scBoolean},
     [](const Expression* a) { return booleanResult(F::createMemoryCellFilter(a[0].mpBoolean, a[1].mpBoolean)); }},
    {"MAGNITUDE",
     scFloat,
     2,
     {scFloat, scFloat},
     [](const Expression* a) { return floatResult(F::createMagnitudeFilter(a[0].mpFloat, a[1].mpFloat)); }},
    {"MULTIPLY",
     scFloat,
     2,
     {scFloat, scFloat},
     [](const Expression* a) { return floatResult(F::createAnalogMultiplyFilter(a[0].mpFloat, a[1].mpFloat)); }},
    {"NORMALIZE",
     scFloat,
     3,
     {scFloat, scFloat, scFloat},
     [](const Expression* a)
     { return floatResult(F::createNormalizationFilter(a[0].mpFloat, a[1].mpFloat, a[2].mpFloat)); }},
    {"NOT",
     scBoolean,
     1,
     {scBoolean},
     [](const Expression* a) { return booleanResult(F::createLogicalNotFilter(a[0].mpBoolean)); }},
    {"OR",
     scBoolean,
     2,
     {scBoolean, scBoolean},
     [](const Expression* a) { return booleanResult(F::createLogicalOrFilter(a[0].mpBoolean, a[1].mpBoolean)); }},
    {"POW",
     scFloat,
     2,
     {scFloat, scFloat},
     [](const Expression* a) { return floatResult(F::createAnalogPowerFilter(a[0].mpFloat, a[1].mpFloat)); }},
    {"RESET",
     scBoolean,
     2,
     {scBoolean, scBoolean},
     [](const Expression* a) { return booleanResult(F::createDigitalResetFilter(a[0].mpBoolean, a[1].mpBoolean)); }},
    {"SWITCH",
     scFloat,
     3,
     {scBoolean, scFloat, scFloat},
     [](const Expression* a)
     { return floatResult(F::createAnalogSwitchFilter(a[0].mpBoolean, a[1].mpFloat, a[2].mpFloat)); }},
    {"XOR",
     scBoolean,
     2,
     {scBoolean, scBoolean},
     [](const Expression* a) { return booleanResult(F::createLogicalXorFilter(a[0].mpBoolean, a[1].mpBoolean)); }},
};
} // namespace

ClSignalParser::ClSignalParser(InDataStream* stream, InAdapterFactory* adapterFactory, InMemoryAllocator* allocator,
                               ClSignalTranslator* translator)
    : mpDataStream(stream), mpAdapterFactory(adapterFactory), mpAllocator(allocator), mpSignalTranslator(translator),
      mChannel(0), mFilterDepth(0), mbTooDeep(false)
{
    // Called from this body, where the members are set and virtual calls already reach this
    // class's overrides.
    initialize();
}

bool ClSignalParser::getNextCharacter(char* character)
{
    // Without a stream this reports no character, just as at the end of the text.
    return mpDataStream && mpDataStream->getNextCharacter(character);
}

void ClSignalParser::ungetCharacter(char character)
{
    if (mpDataStream)
    {
        mpDataStream->ungetCharacter(character);
    }
}

// The answer is only a label: the language goes on whatever the token is.
int ClSignalParser::parseRequiredToken(unsigned int kind, const char*)
{
    // Consumes exactly one token even when it is of another kind; nothing is pushed back.
    parseNextToken();
    return static_cast<unsigned int>(mToken) == kind ? 0 : -1;
}

bool ClSignalParser::isWord(const char* text) const
{
    return mToken == TOKEN_STRING && std::strcmp(maTokenValueString, text) == 0;
}

int ClSignalParser::exec()
{
    // The names of the map and the device are read past and not kept.
    parseRequiredToken(TOKEN_STRING, "map name");
    parseRequiredToken(TOKEN_LBRACKET, "[");
    parseRequiredToken(TOKEN_STRING, "device name");
    parseRequiredToken(TOKEN_RBRACKET, "]");
    parseRequiredToken(TOKEN_EQUALS, "=");
    parseRequiredToken(TOKEN_LBRACE, "{");

    // Each branch must stop on the last token of its entry, because the loop step reads the next
    // one. Any token that is not a word ends the loop, and the test at the end tells a closing
    // brace from everything else.
    for (parseNextToken(); isWord(); parseNextToken())
    {
        if (isWord("Name"))
        {
            parseRequiredToken(TOKEN_EQUALS, "=");
            parseRequiredToken(TOKEN_STRING, "display name");
        }
        else if (isWord("Signals"))
        {
            parseRequiredToken(TOKEN_LBRACKET, "[");
            parseRequiredToken(TOKEN_STRING, "section name");
            parseRequiredToken(TOKEN_RBRACKET, "]");
            parseRequiredToken(TOKEN_EQUALS, "=");
            parseRequiredToken(TOKEN_LBRACE, "{");
            // On entry to parseSignal() the current token is the control's name. An empty section
            // ends at once on its closing brace and still takes a channel.
            for (parseNextToken(); isWord(); parseNextToken())
            {
                parseSignal();
                // Checked after every control because the reader stopped inside an expression, so
                // the tokens that follow cannot be taken as control names.
                if (mbTooDeep)
                {
                    return -1;
                }
            }
            if (mToken != TOKEN_RBRACE)
            {
                return -1;
            }
            // Channels follow the order of the Signals sections: names in the first are bound to
            // channel 0, those in the second to channel 1. The step comes after the section, since
            // the adapters take mChannel while it is being read.
            ++mChannel;
        }
    }
    return mToken == TOKEN_RBRACE ? 0 : -1;
}

void ClSignalParser::parseSignal()
{
    char name[scMaxNameLength + 1];
    // The name is copied because reading the expression overwrites maTokenValueString.
    QzStrcpy(name, sizeof(name), maTokenValueString);
    parseRequiredToken(TOKEN_EQUALS, "=");
    // A control accepts either kind, so the expression itself decides which addNode() overload is
    // used below. Arguments inside filters are read with a definite kind instead.
    const Expression expression = parseFilter(ClDataSource::UNTYPED_SOURCE);
    if (expression.failed() || !mpSignalTranslator)
    {
        return;
    }
    const SYMBOL control = QzMakeSymbol(name);
    if (expression.mpBoolean)
    {
        mpSignalTranslator->addNode(control, expression.mpBoolean);
    }
    else
    {
        mpSignalTranslator->addNode(control, expression.mpFloat);
    }
}

ClSignalParser::Expression ClSignalParser::parseFilter(ClDataSource::eSourceType expected)
{
    // Once the limit is passed no further operand is read, so the filters still open unwind
    // without descending into their remaining arguments.
    if (mbTooDeep)
    {
        return Expression();
    }
    parseNextToken();
    if (mToken == TOKEN_INTEGER || mToken == TOKEN_FLOAT)
    {
        // An integer token is widened, so 1 and 1.0 give the same constant.
        const float value = mToken == TOKEN_INTEGER ? static_cast<float>(mTokenValueInteger) : mTokenValueFloat;
        if (!mpAdapterFactory)
        {
            return Expression();
        }
        // A number where a boolean is wanted takes the boolean face of its value.
        if (expected == scBoolean)
        {
            // Values from -0.001 to 0.001 count as false: 0.0005 gives false, while 1 and -0.5
            // give true. For a control with no expected kind a plain 1 stays a float constant.
            return booleanResult(mpAdapterFactory->createConstantAdapter(value > 0.001f || value < -0.001f));
        }
        return floatResult(mpAdapterFactory->createConstantAdapter(value));
    }
    if (mToken != TOKEN_STRING)
    {
        return Expression();
    }

    // Copied for the same reason as a control's name: the arguments of a filter are read through
    // the same token buffer while the keyword is still in use.
    char word[scTextLength];
    QzStrcpy(word, sizeof(word), maTokenValueString);
    const size_t length = std::strlen(word);
    // The length test demands at least one character after the colon. PF:x passes with the key x,
    // while a bare PF: falls through to the keyword search and fails there.
    if (length > 3 && word[2] == ':')
    {
        const char* key = word + 3;
        if (word[0] == 'P' && word[1] == 'F')
        {
            return getPersistentStoreFloatSource(expected, key);
        }
        if (word[0] == 'P' && word[1] == 'B')
        {
            return getPersistentStoreBooleanSource(expected, key);
        }
        if (word[0] == 'R' && word[1] == 'B')
        {
            return getProfileBooleanSource(expected, key);
        }
        return Expression();
    }
    // Same rule for one-letter prefixes: F:x has length 3 and yields the name x, and a bare F: is
    // treated as a keyword.
    if (length > 2 && word[1] == ':')
    {
        const char* name = word + 2;
        switch (word[0])
        {
        case 'F':
            return getNamedFloatSource(expected, name);
        case 'B':
            return getNamedBooleanSource(expected, name);
        case 'E':
            return getNamedSignalSource(expected, name);
        default:
            return Expression();
        }
    }
    return createFilter(word, expected);
}

ClSignalParser::Expression ClSignalParser::createFilter(const char* keyword, ClDataSource::eSourceType expected)
{
    // The outermost filter enters with depth 0 and the 64th with 63, so the 65th is the first to
    // be refused. SEQUENCE counts as one level like the others, since it is also reached through
    // here.
    if (mFilterDepth >= scMaxFilterDepth)
    {
        ClDevConsole::printf("ClSignalParser: {rERROR}: filters nested deeper than %d, the map is not read further\n",
                             scMaxFilterDepth);
        mbTooDeep = true;
        return Expression();
    }
    ++mFilterDepth;
    // The result is held so that the depth goes down again on success and on failure alike;
    // siblings such as the two arguments of ADD therefore start at the same depth.
    const Expression expression = createNestedFilter(keyword, expected);
    --mFilterDepth;
    return expression;
}

ClSignalParser::Expression ClSignalParser::createNestedFilter(const char* keyword, ClDataSource::eSourceType expected)
{
    if (std::strcmp(keyword, "SEQUENCE") == 0)
    {
        return parseSequenceFilter(expected);
    }
    for (const Keyword& k : scaKeywords)
    {
        if (std::strcmp(keyword, k.mpName) != 0)
        {
            continue;
        }
        // Every argument is read, failed or not, so that the text stays in step.
        Expression arguments[3];
        parseRequiredToken(TOKEN_LPAREN, "(");
        for (int i = 0; i < k.mArgumentCount; ++i)
        {
            if (i > 0)
            {
                parseRequiredToken(TOKEN_COMMA, ",");
            }
            arguments[i] = parseFilter(k.maArguments[i]);
        }
        // The type check waits until the closing parenthesis has been read. For NOT(ADD(F:x, F:y))
        // the inner ADD is read whole, then fails because it yields a float, and NOT still finds
        // its own parenthesis.
        parseRequiredToken(TOKEN_RPAREN, ")");
        if (!isCompatible(expected, k.mResult))
        {
            return Expression();
        }
        // An argument that failed is handed on as a null pointer, since only the result kind is
        // tested here.
        return k.mpCreate(arguments);
    }
    return Expression();
}

// Reads "(" elements ")" with at most scMaxSequenceElements elements. A failed
// element still lets the list be read to its end; a wrong separator stops it.
bool ClSignalParser::parseSequenceList(ClBooleanSource** elements, int& count)
{
    // The caller learns two things: the return value says whether the elements are usable, and the
    // current token says whether the list was read to its end. False with a closing parenthesis as
    // the token means a bad list with the text still in step.
    count = 0;
    bool ok = true;
    parseRequiredToken(TOKEN_LPAREN, "(");
    // An empty list fails, but the text stays in step.
    parseNextToken();
    if (mToken == TOKEN_RPAREN)
    {
        return false;
    }
    // The token read to detect an empty list is the start of the first element, so it goes back
    // for parseFilter() to read again.
    pushToken();
    for (;;)
    {
        const Expression element = parseFilter(scBoolean);
        if (mbTooDeep)
        {
            return false;
        }
        if (element.failed())
        {
            ok = false;
        }
        else if (count < scMaxSequenceElements)
        {
            // At most 63 elements are stored, which keeps the write inside the caller's array; a
            // 64th is read but makes the list fail. Entries from count on stay unset, so callers
            // must not go past it.
            elements[count++] = element.mpBoolean;
        }
        else
        {
            ok = false;
        }
        parseNextToken();
        if (mToken == TOKEN_RPAREN)
        {
            return ok;
        }
        if (mToken != TOKEN_COMMA)
        {
            return false;
        }
    }
}

ClSignalParser::Expression ClSignalParser::parseSequenceFilter(ClDataSource::eSourceType expected)
{
    // These arrays only collect the pointers while the text is read. The filter is made
    // afterwards, when both counts are known.
    ClBooleanSource* set[scMaxSequenceElements];
    ClBooleanSource* steps[scMaxSequenceElements];
    int setCount = 0;
    int stepCount = 0;

    parseRequiredToken(TOKEN_LPAREN, "(");
    const Expression guard = parseFilter(scBoolean);
    parseRequiredToken(TOKEN_COMMA, ",");
    parseNextToken();
    if (!isWord("SET"))
    {
        return Expression();
    }
    const bool setOk = parseSequenceList(set, setCount);
    // A list may have failed and still end here on its parenthesis; reading then goes on and the
    // failure is acted on further down.
    if (mToken != TOKEN_RPAREN)
    {
        return Expression();
    }
    parseRequiredToken(TOKEN_COMMA, ",");
    parseNextToken();
    if (!isWord("STEPS"))
    {
        return Expression();
    }
    const bool stepsOk = parseSequenceList(steps, stepCount);
    if (mToken != TOKEN_RPAREN)
    {
        return Expression();
    }
    parseRequiredToken(TOKEN_RPAREN, ")");

    // All failures that left the text in step are gathered here, after the last parenthesis, so
    // that the next control is read from the right place.
    if (!setOk || !stepsOk || guard.failed() || !isCompatible(expected, scBoolean))
    {
        return Expression();
    }
    // The capacities are the exact counts, both at least 1 because empty lists fail. The filter
    // reports completion when its step index reaches the capacity, so each step has to be added
    // below.
    ClSequenceFilter* filter = F::createSequenceFilter(setCount, stepCount);
    if (!filter)
    {
        return Expression();
    }
    filter->setGuard(guard.mpBoolean);
    for (int i = 0; i < setCount; ++i)
    {
        filter->addSetElement(set[i]);
    }
    for (int i = 0; i < stepCount; ++i)
    {
        filter->addStep(steps[i]);
    }
    return booleanResult(filter);
}

ClSignalParser::Expression ClSignalParser::getNamedFloatSource(ClDataSource::eSourceType expected, const char* name)
{
    // The kind is tested before the factory is called, so a mismatch such as NOT(F:x) creates no
    // adapter.
    if (!mpAdapterFactory || !isCompatible(expected, scFloat))
    {
        return Expression();
    }
    // The adapter is bound to the channel of the section being read; the same name in another
    // section gives an adapter on another channel.
    return floatResult(mpAdapterFactory->createFloatAdapter(mChannel, QzMakeSymbol(name)));
}

ClSignalParser::Expression ClSignalParser::getNamedBooleanSource(ClDataSource::eSourceType expected, const char* name)
{
    if (!mpAdapterFactory || !isCompatible(expected, scBoolean))
    {
        return Expression();
    }
    return booleanResult(mpAdapterFactory->createBooleanAdapter(mChannel, QzMakeSymbol(name)));
}

// An event is float or boolean as the factory makes it.
ClSignalParser::Expression ClSignalParser::getNamedSignalSource(ClDataSource::eSourceType expected, const char* name)
{
    ClDataSource* event = mpAdapterFactory ? mpAdapterFactory->createEventAdapter(name) : nullptr;
    if (!event || !isCompatible(expected, event->getType()))
    {
        return Expression();
    }
    // The casts rest on getType(): the pointer may be treated as a float or boolean source only
    // after it has named that kind.
    if (event->getType() == scFloat)
    {
        return floatResult(static_cast<ClFloatSource*>(event));
    }
    if (event->getType() == scBoolean)
    {
        return booleanResult(static_cast<ClBooleanSource*>(event));
    }
    // Reached when no kind was expected and the event is neither float nor boolean: an untyped
    // expectation lets every kind pass the test above.
    return Expression();
}

ClSignalParser::Expression ClSignalParser::getPersistentStoreFloatSource(ClDataSource::eSourceType expected,
                                                                         const char* key)
{
    if (!mpAdapterFactory || !isCompatible(expected, scFloat))
    {
        return Expression();
    }
    ClFloatSource* adapter = mpAdapterFactory->createPersistentStoreFloatAdapter(key);
    // The adapter's own type is tested as well as the kind the prefix implies. When no kind is
    // expected, only the null test can fail.
    if (!adapter || !isCompatible(expected, adapter->getType()))
    {
        return Expression();
    }
    return floatResult(adapter);
}

ClSignalParser::Expression ClSignalParser::getPersistentStoreBooleanSource(ClDataSource::eSourceType expected,
                                                                           const char* key)
{
    if (!mpAdapterFactory || !isCompatible(expected, scBoolean))
    {
        return Expression();
    }
    ClBooleanSource* adapter = mpAdapterFactory->createPersistentStoreBooleanAdapter(key);
    if (!adapter || !isCompatible(expected, adapter->getType()))
    {
        return Expression();
    }
    return booleanResult(adapter);
}

ClSignalParser::Expression ClSignalParser::getProfileBooleanSource(ClDataSource::eSourceType expected, const char* key)
{
    if (!mpAdapterFactory || !isCompatible(expected, scBoolean))
    {
        return Expression();
    }
    // The key is passed on as a hashed string, unlike the persistent store keys, which go to the
    // factory as text.
    ClBooleanSource* adapter = mpAdapterFactory->createBooleanProfileAdapter(ClHashedString(key));
    if (!adapter || !isCompatible(expected, adapter->getType()))
    {
        return Expression();
    }
    return booleanResult(adapter);
}
