#!/usr/bin/env python3
"""A model of the fishing line, written from its description independently of the game's code.

Reads one command a line and prints a row for every "dump": the length, the vertical speed, the
mode flags (hanging, throwing, blending, resting, reeling, shaking), the twitch time, the flight
time, the tilt, the lure's bottom time, then the 50 points (x y z).
The world: a flat bottom at the "floor" height (none: 0, as a level without a bottom answers).
"""
import math
import sys

import numpy as np

N = 50
LURE = N - 1


def unit(v):
    n = np.linalg.norm(v)
    return v / n if n > 0 else np.zeros(3)


class Line:
    def __init__(self):
        self.p = np.zeros((N, 3))
        self.length = self.initial = 0.0
        self.hanging = self.throwing = self.resting = self.blending = False
        self.reeling = self.shaking = self.paused = False
        self.vs = 0.0
        self.target = np.zeros(3)
        self.vel = np.zeros(3)
        self.T = 0
        self.elapsed = 0
        self.origin = np.zeros(3)
        self.force = np.zeros(3)
        self.bubble_delay = 0
        self.shake_time = 0
        self.shake_vel = np.zeros(3)
        self.tilt = 0.0
        self.blend_time = 0
        self.blend_from = self.blend_to = None
        # The world and the angler.
        self.floor = 0.0
        self.hooked = False
        self.fish_height = 0.0
        self.kind = 1
        self.drift = 1.0
        self.bottom_time = 0
        self.base = np.zeros(3)
        self.aim = np.zeros(3)
        self.angler = np.zeros(3)
        self.base_yaw = 0.0
        self.turn = 0.0

    def reset(self):
        self.hanging = True
        self.throwing = self.resting = self.blending = self.reeling = self.shaking = self.paused = False
        self.length = self.initial
        self.vs = 0.0
        self.force = np.zeros(3)
        self.vel = np.zeros(3)
        self.origin = np.zeros(3)
        self.target = np.zeros(3)
        self.T = self.elapsed = 0
        self.tilt = 0.0
        self.bubble_delay = 0

    def init(self, pos, length):
        self.p[:] = pos
        self.initial = length
        self.reset()

    def top(self, q):
        self.p[0] = q
        if self.throwing:
            T = float(self.T)
            self.vel = np.array([(self.target[0] - q[0]) / T, (0.00015 * T * T - q[1] + self.target[1]) / T,
                                 (self.target[2] - q[2]) / T])

    def bottom(self, q):
        self.p[LURE] = q
        d = np.linalg.norm(self.p[LURE] - self.p[0])
        if d > self.length:
            self.length = d

    def throw(self, target, base):
        if self.throwing:
            return
        self.hanging = False
        self.throwing = True
        self.target = target.copy()
        lure = self.p[LURE].copy()
        self.origin = lure.copy()
        d = np.linalg.norm(lure - target)
        t1 = int(d * 0.0004 * base)
        a = np.linalg.norm(self.base - self.aim)
        self.T = t1 + (2500 if a > 1200 else 1500)
        T = float(self.T)
        self.vel = np.array([(target[0] - lure[0]) / T, (target[1] - lure[1] + 0.00015 * T * T) / T,
                             (target[2] - lure[2]) / T])

    def arc(self, t):
        v = self.vel
        return np.array([v[0] * t, v[1] * t - 0.00015 * t * t, v[2] * t])

    def update(self, dt):
        s = max(0, dt)
        if s > 49:
            s = 50
        if self.paused:
            return
        if self.throwing:
            self.on_throw(s)
        elif self.hanging:
            self.hang()
        elif self.resting:
            self.rest_step(s)
        elif self.blending:
            self.blend_step(s)
        if self.shake_time > 0:
            self.shake_time -= s
            if self.shake_time > 0:
                return
        self.shaking = False
        self.shake_time = 0

    def hang(self):
        seg = self.length / 49.0
        tip = self.p[0].copy()
        lure = self.p[LURE].copy()
        for i in range(1, N):
            self.p[i] = [tip[0] + i * 0.02 * (lure[0] - tip[0]), tip[1] - i * seg, tip[2] + i * 0.02 * (lure[2] - tip[2])]
        for i in range(1, N):
            step = self.p[i] - self.p[i - 1]
            self.p[i] = self.p[i - 1] if not step.any() else self.p[i - 1] + seg * unit(step)

    def on_throw(self, s):
        self.elapsed += s
        t = float(self.elapsed)
        tip = self.p[0].copy()
        self.length = np.linalg.norm(tip - (self.origin + self.arc(t)))
        for i in range(1, N):
            self.p[i] = tip + self.arc(t * i / 49.0)
        if self.p[LURE][1] < 0:
            self.throwing = False
            self.blend_from = self.p.copy()
            self.blend_to = self.rest_shape(0)
            self.blending = True
            self.blend_time = 0
            self.target = np.array([self.p[LURE][0], 0.0, self.p[LURE][2]])
            self.p[LURE][1] = 0.0

    def rest_shape(self, first):
        tip = self.p[0].copy()
        lure = self.p[LURE].copy()
        d = np.linalg.norm(lure - tip)
        if self.length < d:
            self.length = d
        f = 1.0 if (self.length < 1e-3 or d < 1e-3) else (d / self.length) ** 2
        h = abs(tip[1] - lure[1])
        w = tip[0] - lure[0]
        out = self.p.copy()
        for i in range(first, N):
            xo = self.p[i][0] - lure[0]
            x = tip[0] + i * (lure[0] - tip[0]) / 49.0
            z = tip[2] + i * (lure[2] - tip[2]) / 49.0
            if abs(w) < 1e-3:
                y = tip[1] + i * (lure[1] - tip[1]) / 49.0
            else:
                y = (lure[1] + (xo * xo / (w * w)) * h) * (1 - f) + (lure[1] + (h / abs(w)) * abs(xo)) * f
            out[i] = [x, y, z] if i < LURE else [lure[0], y, lure[2]]
        return out

    def blend_step(self, s):
        k = self.blend_time / 3000.0
        self.p[:, 1] = self.blend_from[:, 1] + k * (self.blend_to[:, 1] - self.blend_from[:, 1])
        self.blend_time += s
        if self.blend_time > 2999:
            self.blend_time = 0
            self.blending = False
            self.resting = True

    def rest_step(self, s):
        if self.shaking:
            lure = self.p[LURE].copy()
            c = lure + self.shake_vel * 0.1 * s
            end = lure + unit(c - lure) * 40.0
            if not (end[1] <= self.floor):
                self.p[LURE] = c
                self.bottom_time = 0
            self.shake_vel = self.shake_vel * 0.9
        self.reel(s)
        if not self.hooked:
            if self.kind in (1, 3, 4):
                self.vs += self.drift * -0.000003 * s
            elif self.kind in (0, 2):
                self.vs += self.drift * 0.000003 * s
            self.vs = min(max(self.vs, -0.1), 0.1)
        self.p[LURE][1] += s * self.vs
        if not self.hooked:
            self.restrain(s)
        self.p[1:] = self.rest_shape(1)[1:]

    def reel(self, s):
        if self.hooked:
            self.reeling = True
        else:
            self.reeling = False
            d = np.linalg.norm(self.p[LURE] - self.p[0])
            self.length -= 50 * float(np.dot(self.force, self.force)) * s
            if d > self.length:
                self.p[LURE] = self.p[LURE] + self.force * s
                if self.p[LURE][1] > 0:
                    self.p[LURE][1] = 0.0
                self.reeling = True
                self.length = d
        self.force = self.force * 0.95
        self.force[np.abs(self.force) < 0.001] = 0.0
        if not self.hooked:
            if self.bubble_delay >= 1:
                self.bubble_delay -= s
            elif np.linalg.norm(self.force) > 0.06:
                self.bubble_delay = 100

    def add_force(self, f):
        tip = self.p[0]
        lure = self.p[LURE]
        F = self.force.copy()
        if self.hooked or self.kind in (1, 4):
            F = tip - lure
            if lure[1] > -10:
                F[1] = 0.0
        elif self.kind in (0, 3):
            F = np.array([tip[0] - lure[0], 0.0, tip[2] - lure[2]])
        elif self.kind == 2:
            F = unit(tip - lure)
            F[1] = -0.5
        if self.hooked and lure[1] > -100:
            F[1] = 0.0
        self.force = unit(F) * f
        self.vs = 0.0

    def restrain(self, dt):
        lure = self.p[LURE]
        if not self.hooked:
            margin, ref = 0.0, -68.0
            if lure[1] > -68:
                lure[1] = -68.0
        else:
            margin = -20 - (self.fish_height - 1) * 0.5
            ref = lure[1]
        b = self.floor
        if lure[1] <= b - margin:
            lure[1] = b - margin
            self.bottom_time += dt
        else:
            self.bottom_time = 0
        if not self.hooked and self.kind == 4:
            lure[1] = max(lure[1], ref - 300)

    def shake(self, v):
        if self.shake_time > 0:
            return
        self.shake_time = 1000
        d = np.linalg.norm(self.p[LURE] - self.p[0])
        slack = math.sqrt(abs(int(self.length * self.length - d * d)))
        k = (1200 - slack) / 1200
        if k <= 0:
            return
        self.shaking = True
        self.shake_vel = 0.1 * k * v

    def set_tilt(self, t):
        lure = self.p[LURE]
        a = math.degrees(math.atan2(lure[0] - self.angler[0], lure[2] - self.angler[2])) % 360.0
        r = math.fmod(450 - int(a) - int(self.base_yaw), 360)
        while r > self.turn + 180:
            r -= 360
        while r < self.turn - 180:
            r += 360
        if (r > 60 and t > 0) or (r < -60 and t < 0):
            return
        t = min(max(t, -60.0), 60.0)
        prev = self.tilt
        self.tilt = t
        if t != 0 and not self.shaking and abs(t - prev) > 40:
            c = min(max(t - prev, -30.0), 30.0)
            n = unit(np.array([self.p[0][2] - self.p[1][2], self.p[1][0] - self.p[0][0], 0.0]))
            self.shake(np.array([n[0] * c, 0.0, n[1] * c]))

    def dump(self):
        row = [self.length, self.vs, self.hanging, self.throwing, self.blending, self.resting, self.reeling,
               self.shaking, self.shake_time, self.T, self.tilt, self.bottom_time]
        row += list(self.p.reshape(-1))
        print(" ".join(repr(float(v)) for v in row))


line = Line()
for text in sys.stdin:
    words = text.split()
    if not words:
        continue
    op, args = words[0], [float(w) for w in words[1:]]
    vec = np.array(args[:3]) if len(args) >= 3 else None
    if op == "init":
        line.init(vec, args[3])
    elif op == "top":
        line.top(vec)
    elif op == "bottom":
        line.bottom(vec)
    elif op == "throw":
        line.throw(vec, int(args[3]))
    elif op == "update":
        line.update(int(args[0]))
    elif op == "reel":
        line.add_force(args[0])
    elif op == "shake":
        line.shake(unit(line.p[LURE] - line.p[0]) * args[0])
    elif op == "tilt":
        line.set_tilt(args[0])
    elif op == "lure":
        line.kind, line.drift = int(args[0]), args[1]
    elif op == "floor":
        line.floor = args[0]
    elif op == "hooked":
        line.hooked, line.fish_height = bool(args[0]), args[1]
    elif op == "boat":
        line.base, line.aim = np.array(args[0:3]), np.array(args[3:6])
    elif op == "angler":
        line.angler, line.base_yaw, line.turn = np.array(args[0:3]), args[3], args[4]
    elif op == "length":
        line.length = args[0]
    elif op == "reset":
        line.reset()
    elif op == "dump":
        line.dump()
