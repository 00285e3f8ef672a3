# Prints the success data of the try-out service's answer to one request (its ready-made account,
# tools/online/tryout_accounts.py, then tools/online/tryout_games.py), without its "f|<id>|r|s|" head,
# for the client's tests to hand to the client.
#   tryout_reply.py FUNCTION [KEY=VALUE ...]
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'tools', 'online'))
import tryout_accounts  # noqa: E402
import tryout_games  # noqa: E402

function = sys.argv[1]
fields = dict(arg.split('=', 1) for arg in sys.argv[2:])
text = tryout_accounts.Accounts().answer(function, fields)
if text is None:
    text = tryout_games.answer(function, fields)
head = 'f|%s|r|s|' % function
if text is None or not text.startswith(head):
    sys.exit('tryout_reply: no success answer to %s' % function)
sys.stdout.write(text[len(head):])
