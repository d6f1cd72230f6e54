#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

/// Reads and writes plain data classes as JSON. A class lists its members once, in the order they are written:
///
///     struct Hint {
///         std::optional<int> Coins = 100;
///         std::optional<std::string> Url;
///
///         static constexpr auto JsonMembers() {
///             return std::tuple{json::Member{"Coins", &Hint::Coins}, json::Member{"Url", &Hint::Url}};
///         }
///     };
///
/// A member is a `bool`, a signed integer, a `std::string`, an enum, another such class, a `std::vector` or a
/// `Dictionary` of these, or a `std::optional` of any of them, which alone may be null. An enum goes by number, unless
/// a `JsonNames(TheEnum)` beside it gives an array of its names in order.
namespace game::json {

/// Why a text can't be read, in one short line of ASCII whatever the text held.
class Error : public std::runtime_error {
public:
    explicit Error(std::string_view reason);
};

template <class Class, class Type>
struct Member {
    constexpr Member(std::string_view jsonName, Type Class::*member) : name(jsonName), pointer(member) {}

    /// Written as it stands, so it must need no escaping.
    std::string_view name;
    Type Class::*pointer;
};

/// Records by key, in the order the keys first came. A key's record may be null.
template <class T>
class Dictionary {
public:
    using Entry = std::pair<std::string, std::optional<T>>;

    bool Contains(std::string_view key) const { return _positions.contains(key); }

    /// Null when the key is absent or its record is null.
    const T* Find(std::string_view key) const {
        const auto position = _positions.find(key);
        if (position == _positions.end()) return nullptr;
        const std::optional<T>& record = _entries[position->second].second;
        return record ? &*record : nullptr;
    }
    T* Find(std::string_view key) { return const_cast<T*>(std::as_const(*this).Find(key)); }

    /// The key's record. A new key goes last, with a null record.
    std::optional<T>& operator[](const std::string& key) {
        const auto [position, isNew] = _positions.try_emplace(key, _entries.size());
        if (isNew) _entries.emplace_back(key, std::nullopt);
        return _entries[position->second].second;
    }

    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }
    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }

private:
    std::vector<Entry> _entries;
    std::map<std::string, std::size_t, std::less<>> _positions;
};

namespace detail {

template <class T>
concept Bound = requires {
    T::JsonMembers();
};

template <class T>
concept Enum = std::is_enum_v<T>;

template <class T>
concept NamedEnum = Enum<T> && requires(T value) {
    JsonNames(value);
};

/// Fills objects from the tokens of a well-formed text.
class Reader {
public:
    explicit Reader(std::string_view text);

    void Read(bool& value) { value = Take(Kind::Boolean, "true or false").number != 0; }
    void Read(std::string& value) { value = Take(Kind::String, "a string").text; }

    template <std::signed_integral T>
    void Read(T& value) {
        const std::int64_t number = Take(Kind::Integer, "an integer").number;
        if (!std::in_range<T>(number)) Fail("a smaller integer");
        value = static_cast<T>(number);
    }

    template <Enum T>
    void Read(T& value) {
        if constexpr (NamedEnum<T>) {
            constexpr auto kNames = JsonNames(T{});
            const auto name = std::ranges::find(kNames, Take(Kind::String, "a name").text);
            if (name == kNames.end()) Fail("a known name");
            value = static_cast<T>(name - kNames.begin());
        } else {
            std::underlying_type_t<T> number{};
            Read(number);
            value = static_cast<T>(number);
        }
    }

    template <class T>
    void Read(std::optional<T>& value) {
        if (TakeIf(Kind::Null)) return value.reset();
        value = T{};
        Read(*value);
    }

    template <class T>
    void Read(std::vector<T>& list) {
        Take(Kind::Array, "an array");
        list.clear();
        while (!TakeIf(Kind::End)) Read(list.emplace_back());
    }

    template <class T>
    void Read(Dictionary<T>& dictionary) {
        Take(Kind::Object, "an object");
        while (const std::string* key = NextKey()) Read(dictionary[*key]);
    }

    template <Bound T>
    void Read(T& object) {
        Take(Kind::Object, "an object");
        while (const std::string* key = NextKey()) {
            const auto readNamed = [&](const auto&... member) {
                return (... || (member.name == *key && (Read(object.*member.pointer), true)));
            };
            if (!std::apply(readNamed, T::JsonMembers())) SkipValue();
        }
    }

private:
    enum class Kind { Null, Boolean, Integer, OtherNumber, String, Array, Object, End };

    struct Token {
        Kind kind;
        std::int64_t number;
        std::string text;
    };

    class Tokenizer;

    bool TakeIf(Kind kind);
    const Token& Take(Kind kind, std::string_view expected);
    /// Null at the end of the object.
    const std::string* NextKey();
    void SkipValue();
    [[noreturn]] void Fail(std::string_view expected) const;

    std::vector<Token> _tokens;
    std::size_t _next = 0;
    std::string_view _lastKey;
};

class Writer {
public:
    void Write(bool value) { _text += value ? "true" : "false"; }
    void Write(const std::string& value);

    template <std::signed_integral T>
    void Write(T value) {
        _text += std::to_string(value);
    }

    template <Enum T>
    void Write(T value) {
        if constexpr (NamedEnum<T>) {
            Write(std::string(JsonNames(value).at(static_cast<std::size_t>(value))));
        } else {
            Write(static_cast<std::underlying_type_t<T>>(value));
        }
    }

    template <class T>
    void Write(const std::optional<T>& value) {
        if (value) return Write(*value);
        _text += "null";
    }

    template <class T>
    void Write(const std::vector<T>& list) {
        _text += '[';
        for (const T& element : list) {
            Separate();
            Write(element);
        }
        _text += ']';
    }

    template <class T>
    void Write(const Dictionary<T>& dictionary) {
        _text += '{';
        for (const auto& [key, record] : dictionary) {
            Separate();
            Write(key);
            _text += ':';
            Write(record);
        }
        _text += '}';
    }

    template <Bound T>
    void Write(const T& object) {
        _text += '{';
        std::apply([&](const auto&... member) { (..., (WriteName(member.name), Write(object.*member.pointer))); },
                   T::JsonMembers());
        _text += '}';
    }

    std::string Finish() && { return std::move(_text); }

private:
    /// Puts a comma, except before the first thing of an array or object.
    void Separate();
    void WriteName(std::string_view name);

    std::string _text;
};

}  // namespace detail

/// Reads a whole document, or throws `Error`: for malformed or too deeply nested text, a value of the wrong kind, an
/// integer out of range or an unknown enum name. An absent member keeps its default and an undeclared one is ignored.
/// "null" and a blank text hold no document.
template <class T>
std::optional<T> Read(std::string_view text) {
    std::optional<T> document;
    detail::Reader(text).Read(document);
    return document;
}

/// Compact text with every member, nulls included. Bytes that aren't UTF-8 become the replacement character.
template <class T>
std::string Write(const T& document) {
    detail::Writer writer;
    writer.Write(document);
    return std::move(writer).Finish();
}

}  // namespace game::json
