#include "game/core/json_binding.h"

#include <fmt/core.h>

#include <algorithm>
#include <nlohmann/json.hpp>

namespace game::json {
namespace {

constexpr int kMaxDepth = 64;
constexpr std::size_t kMaxReasonLength = 240;
/// A little less than our documents have, so that one allocation holds all their tokens.
constexpr std::size_t kBytesPerToken = 8;

/// The parser quotes the text it stumbled on, which can be of any length and encoding.
std::string Printable(std::string_view reason) {
    std::string line(reason.substr(0, kMaxReasonLength));
    std::ranges::replace_if(
        line, [](unsigned char byte) { return byte < ' ' || byte > '~'; }, '?');
    return line;
}

}  // namespace

Error::Error(std::string_view reason) : std::runtime_error("Unreadable JSON: " + Printable(reason)) {}

namespace detail {

/// Takes the parser's events down as a flat list, which is quicker to build than a tree and needs no recursion.
class Reader::Tokenizer final : public nlohmann::json::json_sax_t {
public:
    explicit Tokenizer(std::vector<Token>& tokens) : _tokens(tokens) {}

    bool null() override { return Add(Kind::Null); }
    bool boolean(bool value) override { return Add(Kind::Boolean, value ? 1 : 0); }
    bool number_integer(std::int64_t value) override { return Add(Kind::Integer, value); }
    bool number_unsigned(std::uint64_t value) override {
        return std::in_range<std::int64_t>(value) ? Add(Kind::Integer, static_cast<std::int64_t>(value))
                                                  : Add(Kind::OtherNumber);
    }
    bool number_float(double /*value*/, const std::string& /*text*/) override { return Add(Kind::OtherNumber); }
    bool string(std::string& value) override { return Add(Kind::String, 0, value); }
    bool key(std::string& name) override { return string(name); }
    bool binary(binary_t& /*value*/) override { throw Error("binary data"); }
    bool start_object(std::size_t /*size*/) override { return Open(Kind::Object); }
    bool start_array(std::size_t /*size*/) override { return Open(Kind::Array); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t /*position*/, const std::string& /*token*/,
                     const nlohmann::json::exception& error) override {
        throw Error(error.what());
    }

private:
    bool Add(Kind kind, std::int64_t number = 0, std::string text = {}) {
        _tokens.push_back({kind, number, std::move(text)});
        return true;
    }

    bool Open(Kind kind) {
        if (++_depth > kMaxDepth) throw Error(fmt::format("nested more than {} deep", kMaxDepth));
        return Add(kind);
    }

    bool Close() {
        --_depth;
        return Add(Kind::End);
    }

    std::vector<Token>& _tokens;
    int _depth = 0;
};

Reader::Reader(std::string_view text) {
    const bool isBlank = text.find_first_not_of(" \t\r\n") == std::string_view::npos;
    _tokens.reserve(text.size() / kBytesPerToken);
    Tokenizer tokenizer(_tokens);
    nlohmann::json::sax_parse(isBlank ? "null" : text, &tokenizer);
}

bool Reader::TakeIf(Kind kind) {
    if (_tokens[_next].kind != kind) return false;
    ++_next;
    return true;
}

const Reader::Token& Reader::Take(Kind kind, std::string_view expected) {
    if (!TakeIf(kind)) Fail(expected);
    return _tokens[_next - 1];
}

const std::string* Reader::NextKey() {
    if (TakeIf(Kind::End)) return nullptr;
    const std::string& key = _tokens[_next++].text;
    _lastKey = key;
    return &key;
}

void Reader::SkipValue() {
    int depth = 0;
    do {
        const Kind kind = _tokens[_next++].kind;
        if (kind == Kind::Array || kind == Kind::Object) ++depth;
        if (kind == Kind::End) --depth;
    } while (depth > 0);
}

void Reader::Fail(std::string_view expected) const {
    throw Error(_lastKey.empty() ? fmt::format("expected {}", expected)
                                 : fmt::format("expected {} after \"{}\"", expected, _lastKey));
}

void Writer::Write(const std::string& value) {
    // Most texts need no escape and no repair, and go in as they stand: the progress document holds hundreds of them.
    if (std::ranges::all_of(value, [](char c) { return c >= ' ' && c <= '~' && c != '"' && c != '\\'; })) {
        _text.append("\"").append(value).append("\"");
        return;
    }
    _text += nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void Writer::Separate() {
    if (_text.back() != '[' && _text.back() != '{') _text += ',';
}

void Writer::WriteName(std::string_view name) {
    Separate();
    _text.append("\"").append(name).append("\":");
}

}  // namespace detail
}  // namespace game::json
