"""The try-out web service's games and trophies: who plays which game, each game's trophy list,
which trophies each player has won, and the trophies' icons, answered by request instead of from
one canned file, so that the friends' comparison finds games in common and the trophy screens
have trophies to show.

answer(function, fields) gives the reply text of a game-list (63), game-trophy-list (86),
user-trophy-list (87) or trophy-icon (84) request, or None for every other function.
"""
import base64
import functools
import math
import struct
import zlib

# The try-out account's own name: the game list asked without a name is its.
PLAYER = 'angler'

# Game id -> name and trophy list: id, name, description, score value.
GAMES = {
    1: ('Anglecrest', [
        (101, 'First Catch', 'Land your first fish.', 10),
        (102, 'Heavy Hitter', 'Land a fish over 10 lbs.', 20),
        (103, 'Early Bird', 'Catch a fish before 7 am.', 10),
        (104, 'Trophy Pike', 'Land a pike over 30 in.', 50),
        (105, 'Night Angler', 'Catch a fish after dark.', 20),
        (106, 'Globetrotter', 'Fish every lake once.', 40),
    ]),
    2: ('Tide Runner', [
        (201, 'Wave Rider', 'Ride a wave to the end.', 10),
        (202, 'Long Run', 'Run 5 km in one go.', 20),
        (203, 'Storm Chaser', 'Finish a run in a storm.', 30),
    ]),
    3: ('Peak Climber', [
        (301, 'Summit', 'Reach the top of the peak.', 50),
        (302, 'Base Camp', 'Set up the first camp.', 10),
    ]),
}

# User -> the games they play, in their list's order, each with the trophies they have won.
PLAYERS = {
    PLAYER: [(1, [101, 102, 103]), (2, [201])],
    'ann': [(2, [201, 202]), (1, [101, 104, 105]), (3, [302])],
    'bob': [(1, [101])],
}


def _score(game, won):
    return sum(t[3] for t in GAMES[game][1] if t[0] in won)


def _trophy_rows(game, ids=None):
    return '|'.join('%d^%s^%s^%d^0' % t for t in GAMES[game][1] if ids is None or t[0] in ids)


def _game_list(user):
    return '|'.join('%d^%s^%d' % (game, GAMES[game][0], _score(game, won)) for game, won in PLAYERS.get(user, []))


def _user_trophies(user, game):
    for played, won in PLAYERS.get(user, []):
        if played == game:
            return _trophy_rows(game, won)
    return ''


def _number(text):
    try:
        return int(text)
    except (TypeError, ValueError):
        return None


def answer(function, fields):
    """The reply text of a game or trophy request, or None when the function is not one."""
    if function == '63':
        return 'f|63|r|s|' + _game_list(fields.get('n') or PLAYER)
    if function == '86':
        game = _number(fields.get('p'))
        return 'f|86|r|s|' + (_trophy_rows(game) if game in GAMES else '')
    if function == '87':
        game = _number(fields.get('p'))
        return 'f|87|r|s|' + (_user_trophies(fields.get('n') or PLAYER, game) if game in GAMES else '')
    if function == '84':
        trophy = _number(fields.get('t'))
        for _, trophies in GAMES.values():
            for t in trophies:
                if t[0] == trophy:
                    return 'f|84|r|s|' + base64.b64encode(trophy_icon(_metal(t[3]))).decode('ascii')
        return 'f|84|r|e|1|'
    return None


# Icons: a cup in the trophy's metal over deep water on a rounded square, 48 x 48, as the game's
# icon is a fish over deep water.

SIDE = 48
GOLD, SILVER, BRONZE = (250, 196, 48), (206, 214, 224), (205, 127, 50)


def _metal(score):
    return GOLD if score >= 40 else SILVER if score >= 20 else BRONZE


def _inside_square(x, y):
    r = 9.0
    cx = min(max(x, r), SIDE - r)
    cy = min(max(y, r), SIDE - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def _cup(x, y):
    """0 outside the cup, 1 on its body, 2 on the body's highlight."""
    if 9 <= y <= 27:
        half = 12.5 * math.sqrt(max(0.0, 1 - ((y - 9) / 18.5) ** 2))
        if abs(x - 24) <= half:
            return 2 if 15 <= x <= 19 and y <= 22 else 1
    for cx in (11.5, 36.5):  # the handles: rings on either side
        d = math.hypot(x - cx, y - 15)
        if 3.2 <= d <= 5.6 and abs(x - 24) > 10:
            return 1
    if 21.5 <= x <= 26.5 and 26 <= y <= 33:  # the stem
        return 1
    if 15 <= x <= 33 and 33 <= y <= 38:  # the base
        return 1
    return 0


@functools.lru_cache(maxsize=None)
def trophy_icon(metal):
    rows = []
    light = tuple(min(255, c + 60) for c in metal)
    dark = tuple(int(c * 0.7) for c in metal)
    for py in range(SIDE):
        row = bytearray([0])  # no filter
        for px in range(SIDE):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(4):
                for sx in range(4):
                    x = px + (sx + 0.5) / 4
                    y = py + (sy + 0.5) / 4
                    if not _inside_square(x, y):
                        continue
                    t = y / SIDE
                    colour = (int(30 + (14 - 30) * t), int(84 + (48 - 84) * t), int(138 + (90 - 138) * t))
                    part = _cup(x, y)
                    if part == 2:
                        colour = light
                    elif part == 1:
                        colour = metal if y < 33 else dark
                    acc[0] += colour[0]
                    acc[1] += colour[1]
                    acc[2] += colour[2]
                    acc[3] += 1
            if acc[3]:
                row += bytes([int(acc[0] / acc[3]), int(acc[1] / acc[3]), int(acc[2] / acc[3]), int(255 * acc[3] / 16)])
            else:
                row += bytes(4)
        rows.append(bytes(row))

    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack('>IIBBBBB', SIDE, SIDE, 8, 6, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(b''.join(rows), 9)) +
            chunk(b'IEND', b''))
