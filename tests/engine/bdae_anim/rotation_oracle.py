# Slerp, rotation products and blends of rotations, one request per input line, in float64.
import sys
import numpy as np

def slerp(a, b, t):
    d = a.dot(b)
    if d < 0:
        d, a = -d, -a
    if 1 - d >= 0.05:
        th = np.arccos(d)
        return a * np.sin((1 - t) * th) / np.sin(th) + b * np.sin(t * th) / np.sin(th)
    r = a * (1 - t) + b * t
    n = r.dot(r)
    return r if n == 1 else r / np.sqrt(n)

def mul(p, q):
    px, py, pz, pw = p
    qx, qy, qz, qw = q
    return np.array([pw*qx + px*qw + pz*qy - py*qz, pw*qy + py*qw + px*qz - pz*qx,
                     pw*qz + pz*qw + py*qx - px*qy, pw*qw - px*qx - py*qy - pz*qz])

def blend(qs, ws):
    if len(qs) == 2:
        if ws[1] == 0: return qs[0]
        if ws[1] == 1: return qs[1]
        return slerp(qs[0], qs[1], ws[1] / (ws[1] + ws[0]))
    live = [i for i in range(len(qs)) if ws[i] != 0]
    if not live: return np.array([0., 0., 0., 1.])
    r, total = qs[live[0]], ws[live[0]]
    if total == 1: return r
    for i in live[1:]:
        total += ws[i]
        r = slerp(r, qs[i], ws[i] / total)
    return r

for line in sys.stdin:
    f = line.split()
    op, v = f[0], np.array([float(x) for x in f[1:]], dtype=np.float64)
    if op == 'slerp':
        r = slerp(v[0:4], v[4:8], v[8])
    elif op == 'relative':
        conj = v[0:4] * np.array([-1, -1, -1, 1])
        r = mul(conj, v[4:8])
    elif op == 'added':
        r = mul(v[0:4] * v[8], v[4:8] * v[9])
    else:
        n = int(v[0])
        r = blend([v[1 + 4*i:5 + 4*i] for i in range(n)], list(v[1 + 4*n:]))
    print(' '.join(repr(float(x)) for x in r))
