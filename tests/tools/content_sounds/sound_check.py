# Independent checks of the sound files, one row of numbers per file named on standard input:
#   chunks_ok channels rate block_align samples_per_block fact_frames data_blocks sox_ima sox_channels sox_rate
# chunks_ok is 1 when the file is exactly RIFF/WAVE, "fmt " of 20 bytes (tag 0x11, 4 bits), "fact"
# of 4 bytes, "data" of whole blocks and nothing after it, and the fact count fits the blocks.
import os
import struct
import subprocess
import sys
import tempfile


def check(path, links):
    data = open(path, "rb").read()
    ok = data[0:4] == b"RIFF" and data[8:12] == b"WAVE" and struct.unpack_from("<I", data, 4)[0] == len(data) - 8
    ok = ok and data[12:16] == b"fmt " and struct.unpack_from("<I", data, 16)[0] == 20
    tag, channels, rate, byte_rate, align, bits, extra, per_block = struct.unpack_from("<HHIIHHHH", data, 20)
    ok = ok and tag == 0x11 and bits == 4 and extra == 2
    ok = ok and per_block == (align - 4 * channels) * 2 // channels + 1
    ok = ok and data[40:44] == b"fact" and struct.unpack_from("<I", data, 44)[0] == 4
    fact = struct.unpack_from("<I", data, 48)[0]
    ok = ok and data[52:56] == b"data"
    size = struct.unpack_from("<I", data, 56)[0]
    ok = ok and 60 + size == len(data) and size % align == 0
    blocks = size // align
    ok = ok and (blocks - 1) * per_block < fact <= blocks * per_block

    # "sox --i" takes the type from the extension only: ask it about a ".wav" link to the file.
    link = os.path.join(links, "sound.wav")
    if os.path.lexists(link):
        os.remove(link)
    os.symlink(os.path.abspath(path), link)
    info = subprocess.run(["sox", "--i", link], capture_output=True, text=True).stdout
    fields = {}
    for line in info.splitlines():
        if ":" in line:
            key, value = line.split(":", 1)
            fields[key.strip()] = value.strip()
    sox_ima = 1 if "IMA ADPCM" in fields.get("Sample Encoding", "") else 0
    sox_channels = int(fields.get("Channels", "0"))
    sox_rate = int(fields.get("Sample Rate", "0"))
    return [int(ok), channels, rate, align, per_block, fact, blocks, sox_ima, sox_channels, sox_rate]


with tempfile.TemporaryDirectory() as links:
    for name in sys.stdin.read().split():
        print(" ".join(str(v) for v in check(name, links)))
