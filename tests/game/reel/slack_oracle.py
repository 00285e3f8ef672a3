# The fight's slack rules, written from their description, for a scripted fight. The first input
# line is "allowance": the milliseconds at full tension the line holds. Each further line is one
# frame: "slack energy dt sub loops strength pull reel tilt jerk_fb jerk_lr countered new_move
# rod_row", with the slack and the fish's energy at the frame's start (so that float rounding does
# not pile up over the script). For each frame it prints "slack energy taut broken escaped" after
# the frame's slack change and limits; the time at full tension and the escape carry over.
import sys
import numpy as np

lines = [l.split() for l in sys.stdin if l.strip()]
allowance = float(lines[0][0])
taut = 0.0
escaped = 0
for row in lines[1:]:
    v = np.array([float(x) for x in row], dtype=np.float64)
    slack, energy, dt, sub, loops, strength, pull, reel, tilt, jfb, jlr, countered, new_move, rod = v
    k = float(np.clip(strength, 0.5, 3.0))
    d = 0.0
    if sub == 1:
        if tilt < 0:
            d = -0.000025 * dt
        elif tilt > 0.7:
            d = 0.000001 * dt
    if energy > 0 and pull != 0 and sub != 5 and loops:
        if countered:
            if slack <= 0.4:
                d += (dt + k) * 0.001
            if new_move:
                energy -= 10.0 / (1.0 + k)
        else:
            d += -0.0006 * k * dt * (5 - rod)
    if reel == 0:
        if slack <= 0.5:
            d += 0.00025 * dt
        elif slack <= 0.75:
            d += 0.0001875 * dt
        else:
            d += 0.000125 * dt
    else:
        d += reel * dt * (-2.5e-7 if slack < 0.25 else -1e-6)
        energy = max(energy - 0.06 + 0.015 * k, 0.0)
    if abs(jfb) > 10 or abs(jlr) > 10:
        d += -0.001 * dt
    if sub in (1, 2) and loops:
        slack += d
        if d < 0:
            energy += d
            if energy < 0:
                slack = 0.5
    if slack <= 0:
        slack = 0.0
        taut += dt
    elif slack >= 1:
        slack = 1.0
        escaped = 1
    else:
        taut = 0.0
    print(slack, energy, taut, 1 if taut > allowance else 0, escaped)
