# Where the tackle shop's model stands: the camera's position plus 30 times the unit ray through a
# landscape screen point, unprojected through the camera's look-at view and perspective projection
# (left-handed, depth 0 to 1) built here from its eye, target, up vector, field of view and clip
# planes. Input: eye (3), target (3), up (3), vertical field of view, near, far, screen x and y.
import sys

import numpy as np

v = [float(x) for x in sys.stdin.read().split()]
eye, target, up = np.array(v[0:3]), np.array(v[3:6]), np.array(v[6:9])
fov, near, far, sx, sy = v[9:14]
width, height = 480.0, 320.0

z = target - eye
z /= np.linalg.norm(z)
x = np.cross(up, z)
x /= np.linalg.norm(x)
y = np.cross(z, x)
view = np.identity(4)
view[0:3, 0] = x
view[0:3, 1] = y
view[0:3, 2] = z
view[3, 0:3] = [-x @ eye, -y @ eye, -z @ eye]

h = 1.0 / np.tan(fov / 2)
projection = np.zeros((4, 4))
projection[0, 0] = h / (width / height)
projection[1, 1] = h
projection[2, 2] = far / (far - near)
projection[2, 3] = 1.0
projection[3, 2] = -near * far / (far - near)

# Row vectors: a point p goes to p @ view @ projection.
inverse = np.linalg.inv(view @ projection)
ndc = [2 * sx / width - 1, 1 - 2 * sy / height]
points = []
for depth in (0.0, 1.0):
    p = np.array([ndc[0], ndc[1], depth, 1.0]) @ inverse
    points.append(p[:3] / p[3])
d = points[1] - points[0]
d /= np.linalg.norm(d)
print(' '.join(repr(c) for c in eye + 30 * d))
