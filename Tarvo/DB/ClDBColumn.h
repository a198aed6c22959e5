#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "QzMath/ClHashedString.h"
#include "QzMath/ClSymbol.h"
#include "Tarvo/DB/ClDB.h"

// How a column's value lands in its field.
enum class eDBType : uint8_t
{
    INT,           // int: the stored float, saturated (ClDB::floatToInt)
    FLOAT,         // float
    BOOL,          // bool: the raw word is not 0
    WORD,          // SYMBOL or unsigned int: the raw word
    STRING,        // const char*: the text in the image
    TEXT,          // char[N]: the text copied, cut to N - 1 characters
    HASH,          // SYMBOL: the hash of the text
    HASHED_STRING, // ClHashedString: the hash of the text, marked set
    MASK,          // unsigned int: an attack mask written as bit numbers
    INT_ARRAY,     // ClArray<int>*
    FLOAT_ARRAY,   // ClArray<float>*
    STRING_ARRAY,  // ClArray<const char*>*
};

// One column of a record type: where its value goes, how it is read and the
// row's value without it. A table lists them once; ClDB::readColumns reads them.
struct ClDBColumnBase
{
    const char* mpName;
    SYMBOL mHash;
    eDBType mType;
    // TEXT: the field's bytes; HASH and HASHED_STRING: the most characters
    // hashed (0: all of them).
    uint16_t mSize;
    double mDefault;
    void* (*mpField)(void* row);
};

template <typename R> struct ClDBColumn
{
    ClDBColumnBase mColumn;
};

namespace QzDBColumn
{
template <typename M> struct MemberOf;
template <typename C, typename T> struct MemberOf<T C::*>
{
    using Owner = C;
};

// One step of a field path: a member, or an element of an array member.
template <auto Step, typename From> constexpr auto& step(From& from)
{
    if constexpr (std::is_member_object_pointer_v<decltype(Step)>)
    {
        return from.*Step;
    }
    else
    {
        static_assert(Step >= 0 && size_t(Step) < std::extent_v<From>, "element outside the array");
        return from[Step];
    }
}

template <auto First, auto... Rest, typename From> constexpr auto& follow(From& from)
{
    auto& next = step<First>(from);
    if constexpr (sizeof...(Rest) == 0)
    {
        return next;
    }
    else
    {
        return follow<Rest...>(next);
    }
}

template <auto First, auto...> struct RootOf
{
    using Type = typename MemberOf<decltype(First)>::Owner;
};
template <auto... Path> using Root = typename RootOf<Path...>::Type;
template <auto... Path>
using Field = std::remove_reference_t<decltype(follow<Path...>(std::declval<Root<Path...>&>()))>;

template <typename R, auto... Path> void* address(void* row)
{
    return &follow<Path...>(static_cast<Root<Path...>&>(*static_cast<R*>(row)));
}

template <typename T> constexpr eDBType typeOf()
{
    if constexpr (std::is_same_v<T, int>)
    {
        return eDBType::INT;
    }
    else if constexpr (std::is_same_v<T, float>)
    {
        return eDBType::FLOAT;
    }
    else if constexpr (std::is_same_v<T, bool>)
    {
        return eDBType::BOOL;
    }
    else if constexpr (std::is_same_v<T, SYMBOL> || std::is_same_v<T, unsigned int>)
    {
        return eDBType::WORD;
    }
    else if constexpr (std::is_same_v<T, const char*>)
    {
        return eDBType::STRING;
    }
    else if constexpr (std::is_array_v<T> && std::is_same_v<std::remove_extent_t<T>, char>)
    {
        static_assert(sizeof(T) <= UINT16_MAX);
        return eDBType::TEXT;
    }
    else if constexpr (std::is_same_v<T, ClHashedString>)
    {
        return eDBType::HASHED_STRING;
    }
    else if constexpr (std::is_same_v<T, ClDB::ClArray<int>*>)
    {
        return eDBType::INT_ARRAY;
    }
    else if constexpr (std::is_same_v<T, ClDB::ClArray<float>*>)
    {
        return eDBType::FLOAT_ARRAY;
    }
    else
    {
        static_assert(std::is_same_v<T, ClDB::ClArray<const char*>*>, "no column type for this field");
        return eDBType::STRING_ARRAY;
    }
}

// A column of any record type that holds the path's first member.
template <auto... Path> struct ColumnDef
{
    const char* mpName;
    eDBType mType;
    double mDefault;
    int mSize;

    template <typename R>
    requires std::is_base_of_v<Root<Path...>, R>
    constexpr operator ClDBColumn<R>() const
    {
        return {{mpName, QzMakeSymbol(mpName), mType, uint16_t(mSize), mDefault, &address<R, Path...>}};
    }
};

template <auto... Path> constexpr ColumnDef<Path...> make(const char* name, eDBType type, double value, int size)
{
    return {name, type, value, size};
}
} // namespace QzDBColumn

// A column whose field type says how it is read: int, float, bool, a raw word
// (SYMBOL, unsigned int), a text in the image, a copied text (char[N]), a
// ClHashedString, or an array. The path names a member, members of members and
// array elements: column<&R::mGroup, &Group::mValue>, column<&R::maExtents, 2>.
template <auto... Path> constexpr auto column(const char* name, double value = 0.0)
{
    using T = QzDBColumn::Field<Path...>;
    return QzDBColumn::make<Path...>(name, QzDBColumn::typeOf<T>(), value, std::is_array_v<T> ? int(sizeof(T)) : 0);
}

// A text stored as its SYMBOL, hashing at most `most` characters (0: all).
template <auto... Path> constexpr auto hashed(const char* name, int most = 0)
{
    using T = QzDBColumn::Field<Path...>;
    static_assert(std::is_same_v<T, SYMBOL> || std::is_same_v<T, ClHashedString>);
    return QzDBColumn::make<Path...>(name, std::is_same_v<T, SYMBOL> ? eDBType::HASH : eDBType::HASHED_STRING, 0.0,
                                     most);
}

// An attack mask: bit numbers separated by spaces.
template <auto... Path> constexpr auto mask(const char* name)
{
    static_assert(std::is_same_v<QzDBColumn::Field<Path...>, unsigned int>);
    return QzDBColumn::make<Path...>(name, eDBType::MASK, 0.0, 0);
}
