# The icon's reflection computed with numpy: reads "w h W H r" and then the icon's RGBA rows
# (h rows of w * 4 numbers); the icon is shown in a W x H view (nearest pixel), the reflection is
# the view's lowest r rows upside down, masked by a linear black-to-white gradient sampled at the
# pixel centres (white next to the icon). Prints the reflection's rows as R G B A per pixel.
import sys

import numpy as np

data = sys.stdin.read().split()
w, h, W, H, r = (int(v) for v in data[:5])
icon = np.array(data[5:5 + w * h * 4], dtype=np.float64).reshape(h, w, 4)

cols = np.floor((np.arange(W) + 0.5) * w / W).astype(int)
rows = np.floor((np.arange(H) + 0.5) * h / H).astype(int)
view = icon[rows][:, cols]

strip = view[H - r:][::-1]
# The gradient runs from black at y = 0 to white at y = r with y upward; the strip's top row is
# at y = r - 0.5.
grey = (r - (np.arange(r) + 0.5)) / r
out = strip.copy()
out[:, :, 3] = strip[:, :, 3] * grey[:, None]

for row in out:
    print(" ".join("%.3f" % v for v in row.reshape(-1)))
