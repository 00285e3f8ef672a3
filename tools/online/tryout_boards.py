"""The try-out web service's leaderboards by board: the ranking request (function 12) names its
board in its "l" field. The total and weekly weight boards (0 and 1) keep the tree's canned rows
(service/12.txt); the biggest-fish board (2) answers with fish, as the game reads them: each score
is the fish's length in whole inches times 1000 plus its species (1 … 29, the species' name is the
game's text 369 + species).

answer(function, fields) gives the reply text of a biggest-fish ranking, or None for every other
request.
"""

FISH_BOARD = '2'

# Position, player, species, length in inches: record fish of the game's waters.
FISH_ROWS = [
    (1, 'ann', 5, 118),           # a blue marlin
    (2, 'tide_runner', 24, 82),   # a tarpon
    (3, 'bob', 2, 79),            # an arapaima
    (4, 'lakeside_liu', 16, 51),  # a muskie
    (5, 'angler', 10, 38),        # a common carp
    (6, 'reel_kim', 14, 36),      # a grouper
    (7, 'marta_v', 20, 33),       # a salmon
    (8, 'jonas', 26, 27),         # a walleye
]


def fish_score(species, inches):
    return inches * 1000 + species


def answer(function, fields):
    """The ranking rows of the biggest-fish board, or None for any other request."""
    if function != '12' or fields.get('l') != FISH_BOARD:
        return None
    return 'f|12|r|s|n|' + ''.join('%d|%s|%d|' % (position, name, fish_score(species, inches))
                                   for position, name, species, inches in FISH_ROWS)
