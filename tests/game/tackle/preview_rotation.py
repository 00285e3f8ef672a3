# The rotation of the tackle shop's model as scipy makes it from the angles about X, Y and Z
# (extrinsic, in that order): one quaternion (x, y, z, w) per input line of three angles.
import sys

from scipy.spatial.transform import Rotation

for line in sys.stdin.read().strip().split('\n'):
    x, y, z = (float(v) for v in line.split())
    print(' '.join(repr(v) for v in Rotation.from_euler('xyz', [x, y, z]).as_quat()))
