/*
 * Damages a copy of the input through one to four random edits, each working on the result of the
 * one before. Every edit draws a position and then one of eight kinds of change from the same
 * seeded generator, so the order of draws is part of what a seed means: adding, removing or
 * reordering a draw changes the damage of every later step.
 */
#include "tests/mutation/Mutator.h"

#include <utility>

Mutator::Mutator(std::uint64_t seed, std::vector<std::string> dictionary)
    : random_(seed), dictionary_(std::move(dictionary)) {}

std::string Mutator::Mutate(const std::string& input) {
    std::string bytes = input;
    // The cap comes from the undamaged input and holds across all edits: 100 bytes in allow at
    // most 1424 out.
    const std::size_t limit = 4 * input.size() + 1024;
    const int edits = 1 + Below(4);
    for (int i = 0; i < edits; ++i) EditOnce(bytes, limit);
    return bytes;
}

void Mutator::EditOnce(std::string& bytes, std::size_t limit) {
    // Whole-number values that sit at the edges of counts and fields, as four little-endian bytes.
    static const std::uint32_t kEdges[] = {0,      1,      0x7F,       0x80,        0xFF,
                                           0x7FFF, 0xFFFF, 0x7FFFFFFF, 0x80000000u, 0xFFFFFFFFu};
    // The position is below the size, or 0 for empty text, so the cases that index a byte check
    // for emptiness first.
    const std::size_t at = Position(bytes.size());
    switch (Below(8)) {
        case 0:  // flip one bit
            if (!bytes.empty()) bytes[at] = static_cast<char>(bytes[at] ^ (1 << Below(8)));
            break;
        case 1:  // set a byte
            if (!bytes.empty()) bytes[at] = static_cast<char>(Below(256));
            break;
        case 2:  // cut a stretch
            // erase stops at the end of the text, so a cut longer than the rest is fine.
            if (!bytes.empty()) bytes.erase(at, static_cast<std::size_t>(1 + Below(16)));
            break;
        case 3:  // insert random bytes
            // Each byte goes in at the same place, ahead of the one before it, and the size is
            // checked again for each.
            for (int n = 1 + Below(8); n > 0 && bytes.size() < limit; --n)
                bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), static_cast<char>(Below(256)));
            break;
        case 4:    // insert a token
        case 5: {  // overwrite with a token
            if (dictionary_.empty()) break;
            const std::string& token =
                dictionary_[static_cast<std::size_t>(Below(static_cast<int>(dictionary_.size())))];
            // Checked for overwriting too, because a token written near the end can run past it
            // and lengthen the text.
            if (bytes.size() + token.size() > limit) break;
            if (Below(2) == 0 || bytes.size() < token.size())
                bytes.insert(at, token);
            else
                bytes.replace(at, token.size(), token);
            break;
        }
        case 6: {  // repeat a stretch elsewhere
            if (bytes.empty()) break;
            // Cut to what remains after at: 10 bytes with at 7 leave 3 to repeat.
            const std::size_t length =
                std::min<std::size_t>(bytes.size() - at, static_cast<std::size_t>(1 + Below(64)));
            if (bytes.size() + length > limit) break;
            const std::string stretch = bytes.substr(at, length);
            bytes.insert(Position(bytes.size()), stretch);
            break;
        }
        default: {  // an edge value as four bytes
            if (bytes.size() < 4) break;
            std::uint32_t v = kEdges[Below(static_cast<int>(std::size(kEdges)))];
            // Moved back so that four bytes fit: with 10 bytes and at 8, writing starts at 6. The
            // value 0x7FFF is then stored as FF 7F 00 00.
            const std::size_t from = std::min(at, bytes.size() - 4);
            for (int k = 0; k < 4; ++k)
                bytes[from + static_cast<std::size_t>(k)] = static_cast<char>((v >> (8 * k)) & 0xFF);
            break;
        }
    }
}
