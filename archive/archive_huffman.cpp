// The archive's Huffman coder: a header of bit fields with the full size and
// 256 delta-coded weights, then the codes, low bit of each byte first.
#include <algorithm>
#include <cstring>

#include "archive/archive_format.h"

namespace {

constexpr int leaf_count = 256;
constexpr int node_count = 511;
constexpr int root_node = 510;
constexpr int jump_bits = 11;
constexpr uint16_t jump_node_mask = 0x3FF;
constexpr int jump_length_shift = 10;
// bits a 64-bit load holds past a start anywhere in its first byte
constexpr int window_bits = 57;

struct HuffmanTree {
    uint32_t weight[node_count];
    int parent[node_count];
    int child[node_count][2];
};

// Both coder and decoder build the tree here, so a tie is broken the same
// way: the two parentless nodes of least weight, the lower index first on
// equal weights. Ordering on (weight, index) gives exactly that. The nodes
// made by joining come out in that order already (each weighs at least the
// one made before it, and has a higher index), so the leaves are sorted once
// and the two queues merged, which picks what a single queue would.
void build_tree(const uint16_t weights[leaf_count], HuffmanTree* tree)
{
    uint32_t leaves[leaf_count];
    for (int i = 0; i < node_count; ++i) {
        tree->weight[i] = i < leaf_count ? weights[i] : 0;
        tree->parent[i] = -1;
        tree->child[i][0] = tree->child[i][1] = -1;
        if (i < leaf_count) leaves[i] = static_cast<uint32_t>(weights[i]) << 8 | static_cast<uint32_t>(i);
    }
    std::sort(leaves, leaves + leaf_count);
    int next_leaf = 0;
    int next_joined = leaf_count;
    auto take_least = [&](int made) {
        if (next_joined < made &&
            (next_leaf == leaf_count || tree->weight[next_joined] < tree->weight[leaves[next_leaf] & 0xFF])) {
            return next_joined++;
        }
        return static_cast<int>(leaves[next_leaf++] & 0xFF);
    };
    for (int next = leaf_count; next < node_count; ++next) {
        int first = take_least(next);
        int second = take_least(next);
        tree->weight[next] = tree->weight[first] + tree->weight[second];
        tree->child[next][0] = first;
        tree->child[next][1] = second;
        tree->parent[first] = next;
        tree->parent[second] = next;
    }
}

// Where the next jump_bits bits lead from the root (a leaf, or the node a
// longer code has reached) and how many of them that takes, in one entry.
void fill_jump_table(const HuffmanTree& tree, uint16_t jump[1 << jump_bits])
{
    struct Visit {
        int node;
        int depth;
        uint32_t code;   // the bits that lead here, first bit lowest
    };
    Visit stack[jump_bits + 2];   // one waiting sibling per level, and the two just pushed
    int top = 0;
    stack[top++] = {root_node, 0, 0};
    while (top > 0) {
        Visit v = stack[--top];
        if (v.node < leaf_count || v.depth == jump_bits) {
            uint16_t step = static_cast<uint16_t>(v.node | v.depth << jump_length_shift);
            for (uint32_t rest = 0; rest < (1u << (jump_bits - v.depth)); ++rest) jump[v.code | rest << v.depth] = step;
            continue;
        }
        for (uint32_t bit = 0; bit < 2; ++bit) {
            stack[top++] = {tree.child[v.node][bit], v.depth + 1, v.code | bit << v.depth};
        }
    }
}

struct BitReader {
    const uint8_t* data;
    size_t size_bits;
    size_t at;
    bool failed;

    uint64_t read(int bits)   // most significant bit first
    {
        uint64_t v = 0;
        for (int i = 0; i < bits; ++i) {
            if (at >= size_bits) {
                failed = true;
                return 0;
            }
            v = (v << 1) | ((data[at >> 3] >> (7 - (at & 7))) & 1);
            ++at;
        }
        return v;
    }
};

struct BitWriter {
    std::vector<uint8_t>* out;
    size_t at;

    void write(uint64_t value, int bits)
    {
        for (int i = bits - 1; i >= 0; --i) {
            if ((at >> 3) >= out->size()) out->push_back(0);
            if ((value >> i) & 1) (*out)[at >> 3] |= static_cast<uint8_t>(0x80 >> (at & 7));
            ++at;
        }
    }
};

int bit_length(uint64_t v)
{
    int n = 1;
    while (n < 64 && (v >> n) != 0) ++n;
    return n;
}

// Smallest w with the value in 2w + 2 bits.
int weight_field(uint32_t v)
{
    int w = 0;
    while (w < 7 && (v >> (2 * w + 2)) != 0) ++w;
    return w;
}

void write_header(BitWriter* bits, uint64_t full_size, uint64_t stored_size, const uint16_t weights[leaf_count])
{
    int n = bit_length(full_size);
    bits->write(static_cast<uint64_t>(n - 1), 6);
    bits->write(full_size, n);
    int m = bit_length(stored_size);
    bits->write(static_cast<uint64_t>(m - 1), 6);
    bits->write(stored_size, m);
    int w = weight_field(weights[0]);
    bits->write(static_cast<uint64_t>(w), 3);
    bits->write(0, 1);
    bits->write(weights[0], 2 * w + 2);
    for (int i = 1; i < leaf_count; ++i) {
        int delta = static_cast<int>(weights[i]) - static_cast<int>(weights[i - 1]);
        uint32_t magnitude = static_cast<uint32_t>(delta < 0 ? -delta : delta);
        w = weight_field(magnitude);
        bits->write(static_cast<uint64_t>(w), 3);
        bits->write(delta < 0 ? 1 : 0, 1);
        bits->write(magnitude, 2 * w + 2);
    }
}

}  // namespace

int64_t huffman_decode(const uint8_t* source, size_t source_size, uint8_t* destination, size_t destination_capacity)
{
    if (!source) return -1;
    BitReader bits{source, source_size * 8, 0, false};
    int n = static_cast<int>(bits.read(6));
    uint64_t full_size = bits.read(n + 1);
    int m = static_cast<int>(bits.read(6));
    bits.read(m + 1);
    uint16_t weights[leaf_count];
    int w = static_cast<int>(bits.read(3));
    bits.read(1);
    weights[0] = static_cast<uint16_t>(bits.read(2 * w + 2));
    for (int i = 1; i < leaf_count; ++i) {
        w = static_cast<int>(bits.read(3));
        uint64_t minus = bits.read(1);
        uint16_t delta = static_cast<uint16_t>(bits.read(2 * w + 2));
        weights[i] = static_cast<uint16_t>(minus ? weights[i - 1] - delta : weights[i - 1] + delta);
    }
    if (bits.failed || full_size > INT64_MAX) return -1;
    if (!destination) return static_cast<int64_t>(full_size);
    if (full_size > destination_capacity) return -1;
    if (full_size == 0) return 0;

    static thread_local HuffmanTree tree;
    build_tree(weights, &tree);
    static thread_local uint16_t jump[1 << jump_bits];
    fill_jump_table(tree, jump);
    size_t start = (bits.at + 7) / 8;
    const uint8_t* data = source + start;
    size_t data_bytes = source_size - start;
    size_t data_bits = data_bytes * 8;
    size_t at = 0;
    for (uint64_t out = 0; out < full_size;) {
        if ((at >> 3) + 8 <= data_bytes) {
            // one load serves as many codes as the table resolves whole
            uint64_t window = read_u64_le(data + (at >> 3)) >> (at & 7);
            int left = window_bits;
            while (left >= jump_bits && out < full_size) {
                uint16_t step = jump[window & ((1u << jump_bits) - 1)];
                if ((step & jump_node_mask) >= leaf_count) break;
                int taken = step >> jump_length_shift;
                window >>= taken;
                left -= taken;
                at += static_cast<size_t>(taken);
                destination[out++] = static_cast<uint8_t>(step & jump_node_mask);
            }
            if (left < jump_bits || out == full_size) continue;
        }
        // a code longer than the table, or one near the end: bit by bit
        int node = root_node;
        while (node >= leaf_count) {
            // the codes may not run past the end of the stream
            if (at >= data_bits) return -1;
            node = tree.child[node][(data[at >> 3] >> (at & 7)) & 1];
            ++at;
        }
        destination[out++] = static_cast<uint8_t>(node);
    }
    return static_cast<int64_t>(full_size);
}

std::vector<uint8_t> huffman_encode(const uint8_t* data, size_t size)
{
    uint64_t counts[leaf_count] = {};
    for (size_t i = 0; i < size; ++i) ++counts[data[i]];
    uint64_t most = 0;
    for (uint64_t c : counts) most = c > most ? c : most;
    uint16_t weights[leaf_count];
    for (int i = 0; i < leaf_count; ++i) {
        uint64_t v = most > 0xFFFF ? counts[i] * 0xFFFF / most : counts[i];
        if (counts[i] > 0 && v == 0) v = 1;
        weights[i] = static_cast<uint16_t>(v);
    }
    static thread_local HuffmanTree tree;
    build_tree(weights, &tree);
    // codes from leaf to root, so reversed when written
    std::vector<uint8_t> code_bits[leaf_count];
    for (int i = 0; i < leaf_count; ++i) {
        for (int node = i; tree.parent[node] != -1; node = tree.parent[node]) {
            int parent = tree.parent[node];
            code_bits[i].push_back(tree.child[parent][1] == node ? 1 : 0);
        }
    }
    std::vector<uint8_t> coded;
    size_t at = 0;
    for (size_t i = 0; i < size; ++i) {
        const std::vector<uint8_t>& code = code_bits[data[i]];
        for (size_t k = code.size(); k-- > 0;) {
            if ((at >> 3) >= coded.size()) coded.push_back(0);
            if (code[k]) coded[at >> 3] |= static_cast<uint8_t>(1u << (at & 7));
            ++at;
        }
    }
    // the header holds its own total size, whose width changes the total
    uint64_t stored_size = coded.size();
    for (;;) {
        std::vector<uint8_t> header;
        BitWriter bits{&header, 0};
        write_header(&bits, size, stored_size, weights);
        uint64_t total = header.size() + coded.size();
        if (total == stored_size) {
            header.insert(header.end(), coded.begin(), coded.end());
            return header;
        }
        stored_size = total;
    }
}
