# Projects points with the system's GLU library: reads lines of 16 model-view, 16 projection,
# 4 viewport and 3 object numbers, prints "ok winx winy winz" or "fail" per line.
import ctypes
import sys

glu = ctypes.CDLL("libGLU.so.1")
D16 = ctypes.c_double * 16
I4 = ctypes.c_int * 4
glu.gluProject.argtypes = [ctypes.c_double] * 3 + [D16, D16, I4] + [ctypes.POINTER(ctypes.c_double)] * 3
glu.gluProject.restype = ctypes.c_int

for line in open(sys.argv[1]):
    v = [float(x) for x in line.split()]
    if not v:
        continue
    wx, wy, wz = ctypes.c_double(), ctypes.c_double(), ctypes.c_double()
    ok = glu.gluProject(v[36], v[37], v[38], D16(*v[0:16]), D16(*v[16:32]), I4(*[int(x) for x in v[32:36]]),
                        ctypes.byref(wx), ctypes.byref(wy), ctypes.byref(wz))
    print("ok %.9g %.9g %.9g" % (wx.value, wy.value, wz.value) if ok else "fail")
