# The screen box of a world-space box seen through a camera, and the pixels of a rendered picture
# inside and outside it. Input on standard input, one item per line:
#   PATH WIDTH HEIGHT R G B     raw RGB pixels (top row first) and the background colour
#   16 numbers                  the view matrix, as the engine stores it (row vectors: v' = v M)
#   16 numbers                  the projection matrix, stored the same way
#   6 numbers                   the box: minimum x y z, maximum x y z
#   3 numbers (optional)        a mark: a world position
# Prints: left top right bottom (pixels, the box grown by one pixel for rasterisation), the
# counts of non-background pixels inside and outside it, and the mark's x and y in pixels.
import itertools
import sys

import numpy as np

lines = sys.stdin.read().strip().split('\n')
path, width, height, r, g, b = lines[0].split()
width, height = int(width), int(height)
view = np.array([float(v) for v in lines[1].split()]).reshape(4, 4)
projection = np.array([float(v) for v in lines[2].split()]).reshape(4, 4)
box = [float(v) for v in lines[3].split()]


def screen(points):
    clip = np.array(points) @ view @ projection
    ndc = clip[:, :3] / clip[:, 3:4]
    return (ndc[:, 0] + 1) / 2 * width, (1 - ndc[:, 1]) / 2 * height


corners = np.array([[x, y, z, 1.0] for x, y, z in itertools.product(*zip(box[:3], box[3:]))])
xs, ys = screen(corners)
left, right = np.floor(xs.min()) - 1, np.ceil(xs.max()) + 1
top, bottom = np.floor(ys.min()) - 1, np.ceil(ys.max()) + 1

pixels = np.fromfile(path, dtype=np.uint8).reshape(height, width, 3).astype(int)
drawn = np.any(pixels != np.array([int(r), int(g), int(b)]), axis=2)
rows, columns = np.nonzero(drawn)
inside = (columns >= left) & (columns < right) & (rows >= top) & (rows < bottom)
row = [left, top, right, bottom, int(inside.sum()), int((~inside).sum())]
if len(lines) > 4:
    mx, my = screen([[float(v) for v in lines[4].split()] + [1.0]])
    row += [mx[0], my[0]]
print(' '.join(str(v) for v in row))
