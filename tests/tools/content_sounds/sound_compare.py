# For each pair of raw 16-bit little-endian files named on a line of standard input (the
# synthesised PCM, then the decoded PCM), prints the decoded signal's SNR in dB and the SNR that
# audioop's IMA ADPCM coder reaches on the same PCM, each channel coded as one stream (the worse
# channel counts). Noisy and high sounds code less closely than low tones, whoever codes them.
# Then prints one
# line: the largest cosine similarity between the spectrograms of any two synthesised sounds (their
# pitches over time, in frames of 2048 samples up to 4 kHz; stereo is mixed down).
import sys
import warnings

import numpy as np

with warnings.catch_warnings():
    warnings.simplefilter("ignore", DeprecationWarning)
    import audioop


def snr(reference, coded):
    return 10 * np.log10(np.sum(reference ** 2) / max(np.sum((reference - coded) ** 2), 1e-9))


def audioop_snr(pcm, channels):
    worst = 1000.0
    for c in range(channels):
        channel = pcm[c::channels].astype("<i2")
        code, _ = audioop.lin2adpcm(channel.tobytes(), 2, None)
        decoded = np.frombuffer(audioop.adpcm2lin(code, 2, None)[0], dtype="<i2").astype(np.float64)
        worst = min(worst, snr(channel[: len(decoded)].astype(np.float64), decoded))
    return worst


FRAME = 2048
BINS = 4000 * FRAME // 22050
spectra = []
for line in sys.stdin.read().splitlines():
    if not line.strip():
        continue
    pcm_path, decoded_path, channels = line.split()
    pcm = np.fromfile(pcm_path, dtype="<i2").astype(np.float64)
    decoded = np.fromfile(decoded_path, dtype="<i2").astype(np.float64)
    if pcm.shape != decoded.shape:
        print(-1000)
        continue
    print(snr(pcm, decoded), audioop_snr(pcm, int(channels)))
    mono = pcm.reshape(-1, int(channels)).mean(axis=1)
    frames = np.pad(mono, (0, -len(mono) % FRAME)).reshape(-1, FRAME)
    spectra.append(np.abs(np.fft.rfft(frames * np.hanning(FRAME), axis=1))[:, :BINS])

longest = max(len(s) for s in spectra)
matrix = np.array([np.pad(s, ((0, longest - len(s)), (0, 0))).ravel() for s in spectra])
matrix /= np.linalg.norm(matrix, axis=1, keepdims=True)
similarity = matrix @ matrix.T
np.fill_diagonal(similarity, 0)
print(similarity.max())
