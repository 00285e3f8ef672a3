# The reel's rotation: C ⊗ (G ⊗ R) with C from its two half-angles, written out as (z, w, x, -y).
import sys, math
def mul(p, q):
    px, py, pz, pw = p
    qx, qy, qz, qw = q
    return (pw*qx + px*qw + py*qz - pz*qy, pw*qy - px*qz + py*qw + pz*qx,
            pw*qz + px*qy - py*qx + pz*qw, pw*qw - px*qx - py*qy - pz*qz)
a, b = -0.7292267680168152, 0.023927154019474983
C = (-math.sin(a)*math.sin(b), math.sin(a)*math.cos(b), math.cos(a)*math.sin(b), math.cos(a)*math.cos(b))
n = math.sqrt(sum(x*x for x in C))
C = tuple(x / n for x in C)
for line in sys.stdin:
    v = list(map(float, line.split()))
    P = mul(C, mul(tuple(v[0:4]), tuple(v[4:8])))
    print(P[2], P[3], P[0], -P[1])
