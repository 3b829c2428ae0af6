// Huffman streams built bit by bit from the format: header fields most
// significant bit first, codes least significant bit of each byte first.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "archive/archive_format.h"
#include "sample_files.h"

namespace {

struct HeaderBits {
    std::vector<uint8_t> bytes;
    size_t at = 0;
    void put(uint64_t value, int bits)
    {
        for (int i = bits - 1; i >= 0; --i) {
            if (at / 8 >= bytes.size()) bytes.push_back(0);
            if ((value >> i) & 1) bytes[at / 8] |= static_cast<uint8_t>(0x80 >> (at % 8));
            ++at;
        }
    }
};

int width_of(uint64_t v)
{
    int n = 1;
    while (n < 64 && (v >> n) != 0) ++n;
    return n;
}

// Weights 'A' 1, 'B' 1, 'C' 2, the rest 0. The 253 empty leaves join
// into one empty node Z first; Z and A (1) make N1; B and N1 weigh 1
// each, B the lower index, so B is child 0 of N2; C and N2 weigh 2, C
// lower, so the root is (C, N2): C "0", B "10", A "111".
const std::map<char, std::string> codes = {{'C', "0"}, {'B', "10"}, {'A', "111"}};

std::vector<uint8_t> stream_of(const std::string& text, uint64_t stored_size)
{
    HeaderBits h;
    int n = width_of(text.size());
    h.put(static_cast<uint64_t>(n - 1), 6);
    h.put(text.size(), n);
    int m = width_of(stored_size);
    h.put(static_cast<uint64_t>(m - 1), 6);
    h.put(stored_size, m);
    h.put(0, 3);   // weight 0: w 0, an unused bit, 2 bits
    h.put(0, 1);
    h.put(0, 2);
    for (int i = 1; i < 256; ++i) {
        int delta = i == 'A' ? 1 : i == 'C' ? 1 : i == 'D' ? -2 : 0;
        h.put(0, 3);
        h.put(delta < 0 ? 1 : 0, 1);
        h.put(static_cast<uint64_t>(delta < 0 ? -delta : delta), 2);
    }
    std::vector<uint8_t> out = h.bytes;
    size_t bit = 0;
    std::vector<uint8_t> data;
    for (char c : text) {
        for (char b : codes.at(c)) {
            if (bit / 8 >= data.size()) data.push_back(0);
            if (b == '1') data[bit / 8] |= static_cast<uint8_t>(1u << (bit % 8));
            ++bit;
        }
    }
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

}  // namespace

TEST(HuffmanStream, TheCoderWritesTheFormatsBits)
{
    // header: 6 + 3 + 6 + 8 + 6 + 255 x 6 bits = 1559, so 195 bytes, and one of codes
    std::vector<uint8_t> expected = stream_of("CBAC", 196);
    ASSERT_EQ(expected.size(), 196u);
    EXPECT_EQ(expected.back(), 0x3A);
    std::vector<uint8_t> input = bytes_of("CBAC");
    EXPECT_EQ(huffman_encode(input.data(), input.size()), expected);
}

TEST(HuffmanStream, TheDecoderFollowsTheTreeOfTheWeights)
{
    std::string longer;
    for (int i = 0; i < 40; ++i) longer += i % 5 == 0 ? "AAC" : "CBA";
    for (const std::string& text : {std::string("CBAC"), std::string("A"), std::string("BBBBCCCCAAAA"), longer}) {
        std::vector<uint8_t> stream = stream_of(text, 0);
        EXPECT_EQ(huffman_decode(stream.data(), stream.size(), nullptr, 0), static_cast<int64_t>(text.size()));
        std::string out(text.size(), '\0');
        ASSERT_EQ(huffman_decode(stream.data(), stream.size(), reinterpret_cast<uint8_t*>(out.data()), out.size()),
                  static_cast<int64_t>(text.size()))
            << text;
        EXPECT_EQ(out, text);
        // without its last byte the codes run past the stream's end
        EXPECT_EQ(huffman_decode(stream.data(), stream.size() - 1, reinterpret_cast<uint8_t*>(out.data()), out.size()),
                  -1)
            << text;
    }
    std::vector<uint8_t> empty = stream_of("", 0);
    uint8_t none[1];
    EXPECT_EQ(huffman_decode(empty.data(), empty.size(), nullptr, 0), 0);
    EXPECT_EQ(huffman_decode(empty.data(), empty.size(), none, 0), 0);
}

namespace {

// The 256 weights a stream's header gives.
std::vector<uint32_t> weights_in(const std::vector<uint8_t>& stream)
{
    size_t at = 0;
    auto get = [&](int bits) {
        uint64_t v = 0;
        for (int i = 0; i < bits; ++i, ++at) v = v << 1 | ((stream[at / 8] >> (7 - at % 8)) & 1);
        return v;
    };
    get(static_cast<int>(get(6)) + 1);
    get(static_cast<int>(get(6)) + 1);
    std::vector<uint32_t> weights;
    int w = static_cast<int>(get(3));
    get(1);
    weights.push_back(static_cast<uint32_t>(get(2 * w + 2)));
    for (int i = 1; i < 256; ++i) {
        w = static_cast<int>(get(3));
        bool minus = get(1) != 0;
        uint32_t delta = static_cast<uint32_t>(get(2 * w + 2));
        weights.push_back(static_cast<uint16_t>(minus ? weights.back() - delta : weights.back() + delta));
    }
    return weights;
}

}  // namespace

// Counts are the weights while they fit 16 bits; past that they are scaled
// so the largest is 65535, and a byte that occurs keeps a weight of 1 at least.
TEST(HuffmanStream, WeightsAreTheCountsScaledInto16Bits)
{
    const struct {
        size_t a, b, c;
        uint32_t weight_a, weight_b, weight_c;
    } cases[] = {
        {65535, 1, 0, 65535, 1, 0},
        {65536, 1, 2, 65535, 1, 1},
        {131070, 2, 65535, 65535, 1, 32767},
        {200000, 100000, 3, 65535, 32767, 1},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> input(c.a, 'A');
        input.insert(input.end(), c.b, 'B');
        input.insert(input.end(), c.c, 'C');
        std::vector<uint32_t> w = weights_in(huffman_encode(input.data(), input.size()));
        ASSERT_EQ(w.size(), 256u);
        EXPECT_EQ(w['A'], c.weight_a) << c.a;
        EXPECT_EQ(w['B'], c.weight_b) << c.a;
        EXPECT_EQ(w['C'], c.weight_c) << c.a;
        uint32_t others = 0;
        for (int i = 0; i < 256; ++i) others += i < 'A' || i > 'C' ? w[static_cast<size_t>(i)] : 0;
        EXPECT_EQ(others, 0u) << c.a;
    }
}
