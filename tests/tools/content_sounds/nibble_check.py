# Re-encodes one mono block with audioop from the block's own header state and prints
#   same_nibbles audioop_end_index next_block_header_index (-1 after the last block)
# Arguments: the ADPCM file, the raw 16-bit PCM of the sound, the block number.
import struct
import sys
import warnings

with warnings.catch_warnings():
    warnings.simplefilter("ignore", DeprecationWarning)
    import audioop

path, pcm_path, block = sys.argv[1], sys.argv[2], int(sys.argv[3])
data = open(path, "rb").read()
align = struct.unpack_from("<H", data, 32)[0]
per_block = struct.unpack_from("<H", data, 38)[0]
start = 60 + block * align
sample, index = struct.unpack_from("<hB", data, start)
body = data[start + 4 : start + align]

pcm = open(pcm_path, "rb").read()
samples = pcm[2 * (block * per_block + 1) : 2 * (block + 1) * per_block]
coded, (_, end_index) = audioop.lin2adpcm(samples, 2, (sample, index))
# audioop puts the earlier sample in the high nibble, the file in the low one.
swapped = bytes(((b & 0x0F) << 4) | (b >> 4) for b in coded)
next_start = start + align
next_index = data[next_start + 2] if next_start + 4 <= len(data) else -1
print(int(swapped == body), end_index, next_index)
