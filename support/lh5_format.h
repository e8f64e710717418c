// The parameters of the LHA -lh5- stream: LZ77 over an 8192-byte window with
// matches of 3 to 256 bytes, coded in blocks of canonical Huffman codes whose
// code lengths open each block. The decoder and the encoder both take them
// from here.
#pragma once

namespace lh5 {

constexpr int kWindowBits = 13;
constexpr unsigned kWindowSize = 1u << kWindowBits;  // 8192
constexpr unsigned kWindowMask = kWindowSize - 1;
constexpr unsigned kMaxMatch = 256;
constexpr unsigned kThreshold = 3;  // the shortest match
// Literal/length alphabet: 0-255 literal bytes, then the match lengths 3-256
// as codes 256-509 (length = code - kLengthBias).
constexpr int kLiteralCodes = 256 + kMaxMatch - kThreshold + 1;  // 510
constexpr unsigned kLengthBias = 256 - kThreshold;               // 253
// Position alphabet: the bit length of the distance minus 1 (0-13).
constexpr int kPositionCodes = kWindowBits + 1;  // 14
// Code-length alphabet: lengths 1-16 as codes 3-18, and three zero-run codes.
constexpr int kLengthCodes = 16 + 3;  // 19
constexpr int kLiteralCountBits = 9;
constexpr int kLengthCountBits = 5;
constexpr int kPositionCountBits = 4;
// The code-length code's count of zero lengths follows this many lengths.
constexpr int kLengthEscapeIndex = 3;
// The number of symbols of a block travels in this many bits.
constexpr int kBlockSizeBits = 16;
constexpr int kMaxCodeLength = 16;
// Direct lookups of the decoder's tables.
constexpr int kLiteralTableBits = 12;
constexpr int kSmallTableBits = 8;
// Branch nodes of the codes longer than a direct lookup: at most one fewer
// than the symbols of the largest alphabet, numbered from its size up.
constexpr int kTreeNodes = 2 * kLiteralCodes - 1;

}  // namespace lh5
