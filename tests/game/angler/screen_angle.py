# The counter-clockwise angle of a screen offset (y down), from atan2: an independent form of the
# reel's angle.
import sys, math
for line in sys.stdin:
    dx, dy = map(float, line.split())
    print((360 - math.degrees(math.atan2(dy, dx))) % 360)
