#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace reader_mutation {

// Makes damaged and hostile variants of a well-formed JSON text, reproducibly from a seed: edits of the
// tree (a value swapped for a number no field can hold, a text, null, a list or an object; a field or an
// element dropped or doubled; a key misspelt) and of the bytes (bits flipped, spans cut, doubled or
// truncated, tokens and bytes that are not UTF-8 dropped in). Each input gets one to four edits; the
// result never grows past four times the seed plus 4 KB.
class JsonMutator {
  public:
    explicit JsonMutator(std::uint64_t seed) : random_(seed) {}

    // A mutated copy of text.
    std::string Mutate(const std::string& text) {
        // The tree of the last seed is kept: the catalogues are tens of kilobytes, mutated hundreds of times.
        if (text != seedText_) {
            seedText_ = text;
            seedTree_ = nlohmann::json::parse(text, nullptr, false);
        }
        nlohmann::json tree = seedTree_;
        std::string bytes;
        bool asBytes = tree.is_discarded();
        if (asBytes) bytes = text;
        const int edits = Pick(1, 4);
        for (int i = 0; i < edits; ++i) {
            if (!asBytes && Pick(0, 2) != 0) {
                EditTree(tree);
                continue;
            }
            if (!asBytes) {
                bytes = tree.dump();
                asBytes = true;
            }
            EditBytes(bytes);
        }
        if (!asBytes) bytes = tree.dump();
        const std::size_t cap = 4 * text.size() + 4096;
        if (bytes.size() > cap) bytes.resize(cap);
        return bytes;
    }

  private:
    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
    std::size_t PickIndex(std::size_t size) {
        return size == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, size - 1)(random_);
    }

    // Values that no reader should take silently.
    nlohmann::json Hostile() {
        switch (Pick(0, 19)) {
            case 0:
                return std::uint64_t(18446744073709551615u);
            case 1:
                return nlohmann::json::parse("1e39");
            case 2:
                return nlohmann::json::parse("-1e39");
            case 3:
                return 1e20;
            case 4:
                return 1e300;
            case 5:
                return -1;
            case 6:
                return 0;
            case 7:
                return 0.5;
            case 8:
                return std::int64_t(2147483648);
            case 9:
                return std::int64_t(-2147483649);
            case 10:
                return std::int64_t(4294967297);
            case 11:
                return std::numeric_limits<std::int64_t>::min();
            case 12:
                return "";
            case 13:
                return std::string(Pick(1, 300), 'x');
            case 14:
                return nullptr;
            case 15:
                return true;
            case 16:
                return nlohmann::json::array();
            case 17:
                return nlohmann::json::object();
            case 18:
                return nlohmann::json::array({1, "a", nullptr});
            default:
                return -0.0;
        }
    }

    // Every value of the tree, with the container holding it (null for the root).
    void Collect(nlohmann::json& node, nlohmann::json* parent,
                 std::vector<std::pair<nlohmann::json*, nlohmann::json*>>& out) {
        out.push_back({&node, parent});
        if (node.is_structured())
            for (auto& child : node) Collect(child, &node, out);
    }

    void EditTree(nlohmann::json& tree) {
        std::vector<std::pair<nlohmann::json*, nlohmann::json*>> nodes;
        Collect(tree, nullptr, nodes);
        auto [node, parent] = nodes[PickIndex(nodes.size())];
        switch (Pick(0, 4)) {
            case 0:
            case 1:
                *node = Hostile();
                break;
            case 2:  // drop it from its container
                if (parent && parent->is_object()) {
                    for (auto it = parent->begin(); it != parent->end(); ++it)
                        if (&*it == node) {
                            parent->erase(it);
                            break;
                        }
                } else if (parent && parent->is_array()) {
                    for (std::size_t i = 0; i < parent->size(); ++i)
                        if (&(*parent)[i] == node) {
                            parent->erase(i);
                            break;
                        }
                }
                break;
            case 3:  // double it (lists) or add a misspelt field beside it (objects)
                if (parent && parent->is_array()) {
                    const nlohmann::json copy = *node;
                    parent->push_back(copy);
                } else if (parent && parent->is_object()) {
                    const nlohmann::json copy = *node;
                    (*parent)["x" + std::to_string(Pick(0, 9))] = copy;
                }
                break;
            default:  // wrap it in a list
                *node = nlohmann::json::array({*node});
                break;
        }
    }

    void EditBytes(std::string& s) {
        static const char* const tokens[] = {"1e39",
                                             "18446744073709551615",
                                             "-9223372036854775809",
                                             "1e400",
                                             "NaN",
                                             "-",
                                             "\"",
                                             "\\",
                                             "\\u0000",
                                             "\\ud800",
                                             "\xff",
                                             "\xc3",
                                             "\xed\xa0\x80",
                                             "[",
                                             "{",
                                             "}",
                                             "]",
                                             ",",
                                             ":",
                                             "null",
                                             "0",
                                             "[[[[[[[[[[[[[[[[",
                                             "\"x\":"};
        const std::size_t at = PickIndex(s.size() + 1);
        switch (Pick(0, 5)) {
            case 0:
                if (!s.empty()) s[PickIndex(s.size())] ^= static_cast<char>(1 << Pick(0, 7));
                break;
            case 1:
                s.erase(at, static_cast<std::size_t>(Pick(1, 32)));
                break;
            case 2:
                s.insert(at, tokens[PickIndex(std::size(tokens))]);
                break;
            case 3: {
                const std::string span = s.substr(at, static_cast<std::size_t>(Pick(1, 64)));
                s.insert(at, span);
                break;
            }
            case 4:
                s.resize(at);
                break;
            default:
                if (!s.empty()) s[PickIndex(s.size())] = static_cast<char>(Pick(0, 255));
                break;
        }
    }

    std::mt19937_64 random_;
    std::string seedText_;
    nlohmann::json seedTree_;
};

}  // namespace reader_mutation
