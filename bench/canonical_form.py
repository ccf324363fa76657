"""Rewrites a transducer file in a canonical form.

Where the library compares nodes by address (determinisation), the order of
the nodes and arcs it stores for a large transducer depends on where the heap
placed the blocks of its pool, and so may change with any change of the
library's allocations. The benchmark data must not: this module reads a
transducer file and writes the same transducer with its nodes numbered in
depth-first order over arcs sorted by Label (left Character, then right
Character), its symbols sorted by code and its Labels in set order. Two files
of one deterministic transducer then have the same bytes.

The file format: the marker 'a', the 4-byte node count, the node records (a
final byte, a 2-byte arc count, then per arc the left and right Character (2
bytes each) and the 4-byte target number, followed by the target's record
when it has not been written before), then the symbols (2-byte count; per
symbol its 2-byte code and its name ended by a 0 byte) and the Labels (2-byte
count; per Label its left and right Character). All integers little-endian.
"""

import struct

ARC = struct.Struct("<HHI")


class TransducerFile:
    """finals[i], arcs[i] = [(left, right, target)] of node i; symbols = [(code,
    name bytes)]; labels = [(left, right)]."""

    def __init__(self, finals, arcs, symbols, labels):
        self.finals, self.arcs, self.symbols, self.labels = finals, arcs, symbols, labels


def read(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:1] != b"a":
        raise ValueError(f"{path}: not a transducer file")
    (count,) = struct.unpack_from("<I", data, 1)
    finals, arcs = [False] * count, [None] * count
    position = 5
    # Explicit stack of (node, arcs still to read), since records nest.
    stack = [(0, None)]
    while stack:
        node, remaining = stack.pop()
        if remaining is None:
            finals[node] = data[position] != 0
            (remaining,) = struct.unpack_from("<H", data, position + 1)
            position += 3
            arcs[node] = []
        while remaining > 0:
            left, right, target = ARC.unpack_from(data, position)
            position += ARC.size
            remaining -= 1
            arcs[node].append((left, right, target))
            if arcs[target] is None:
                stack.append((node, remaining))
                stack.append((target, None))
                break
    (symbol_count,) = struct.unpack_from("<H", data, position)
    position += 2
    symbols = []
    for _ in range(symbol_count):
        (code,) = struct.unpack_from("<H", data, position)
        end = data.index(b"\0", position + 2)
        symbols.append((code, data[position + 2:end]))
        position = end + 1
    (label_count,) = struct.unpack_from("<H", data, position)
    labels = [struct.unpack_from("<HH", data, position + 2 + 4 * i) for i in range(label_count)]
    return TransducerFile(finals, arcs, symbols, labels)


def write(path, t):
    """Writes t with its nodes renumbered in depth-first pre-order over the arcs
    of each node sorted by Label."""
    sorted_arcs = [sorted(a) for a in t.arcs]
    number = {0: 0}
    out = [b"a", struct.pack("<I", len(number))]  # the count is filled in at the end
    stack = [(0, 0)]
    out.append(struct.pack("<?H", t.finals[0], len(sorted_arcs[0])))
    while stack:
        node, index = stack.pop()
        if index == len(sorted_arcs[node]):
            continue
        left, right, target = sorted_arcs[node][index]
        stack.append((node, index + 1))
        fresh = target not in number
        if fresh:
            number[target] = len(number)
        out.append(ARC.pack(left, right, number[target]))
        if fresh:
            out.append(struct.pack("<?H", t.finals[target], len(sorted_arcs[target])))
            stack.append((target, 0))
    out[1] = struct.pack("<I", len(number))
    out.append(struct.pack("<H", len(t.symbols)))
    for code, name in sorted(t.symbols):
        out.append(struct.pack("<H", code) + name + b"\0")
    out.append(struct.pack("<H", len(t.labels)))
    for left, right in sorted(t.labels):
        out.append(struct.pack("<HH", left, right))
    with open(path, "wb") as f:
        f.write(b"".join(out))


def canonicalise(path):
    write(path, read(path))
