# For each pair of raw 16-bit little-endian files named on a line of standard input (the
# synthesised PCM, then the decoded PCM), prints the decoded signal's SNR in dB. Then prints one
# line: the largest cosine similarity between the spectrograms of any two synthesised sounds (their
# pitches over time, in frames of 2048 samples up to 4 kHz; stereo is mixed down).
import sys

import numpy as np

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
    noise = np.sum((pcm - decoded) ** 2)
    print(10 * np.log10(np.sum(pcm ** 2) / max(noise, 1e-9)))
    mono = pcm.reshape(-1, int(channels)).mean(axis=1)
    frames = np.pad(mono, (0, -len(mono) % FRAME)).reshape(-1, FRAME)
    spectra.append(np.abs(np.fft.rfft(frames * np.hanning(FRAME), axis=1))[:, :BINS])

longest = max(len(s) for s in spectra)
matrix = np.array([np.pad(s, ((0, longest - len(s)), (0, 0))).ravel() for s in spectra])
matrix /= np.linalg.norm(matrix, axis=1, keepdims=True)
similarity = matrix @ matrix.T
np.fill_diagonal(similarity, 0)
print(similarity.max())
