# One resting pose per line: BoatEnd position and rotation, Dummy01, location, spot, first aim.
# Prints the heading, the angler's position, the marker's x and z, and its scale.
import sys, math
for line in sys.stdin:
    px, py, pz, qx, qy, qz, qw, dx, dy, dz, loc, spot, turn = map(float, line.split())
    if qw < 0:
        qx, qy, qz, qw = -qx, -qy, -qz, -qw
    base = (px, py - 165.8, pz)
    yaw = math.degrees(2 * math.acos(-qy))
    if loc == 2 and spot == 0:
        yaw += 135
    a = math.radians(yaw + turn - 180)
    A = (base[0] + math.cos(a) * dx - math.sin(a) * dz, base[1] + dy, base[2] + math.sin(a) * dx + math.cos(a) * dz)
    b = math.radians(yaw + turn - 5)
    M = (A[0] + 1800 * math.cos(b), 0.0, A[2] + 1800 * math.sin(b))
    D = math.dist(base, M)
    s = 1 + abs((D - 800) / 1700.0) * 1.5
    print(yaw, A[0], A[1], A[2], M[0], M[2], s)
