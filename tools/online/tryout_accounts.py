"""The try-out web service's accounts: the ready-made one ("angler", password "tryout") and those
the players create with the client's sign-up, so that a new account logs in, reads its own user
information and enters the chat like the ready-made one.

Accounts(register_chat).answer(function, fields) gives the reply text of a registration (11),
login (15) or user-information (81) request, or None for every other function and for the
information of a player who holds no account here (the canned friends). register_chat, when
given, is called with a new account's name and password before the registration is answered; it
returns False when the chat server did not take the account, and the registration then fails.
"""
import re
import threading

from tryout_games import PLAYER

# The ready-made account, as the canned user-information reply describes it.
READY_MADE = {'name': PLAYER, 'password': 'tryout', 'uid': 42, 'email': 'angler@example.com', 'email_flag': '1',
              'country': 'US', 'avatar': 's3', 'avatar_suffix': '1:1', 'reputation': '4', 'trophies': '3'}

# The service's error codes, as the client words them: the name is taken; the password is wrong;
# the player does not exist; the server refused the request (a name or password the service does
# not take).
NAME_TAKEN = 48
WRONG_PASSWORD = 49
NO_SUCH_PLAYER = 63
REFUSED = 69

# What the client lets a player choose: a name of letters, digits and "_", a password of any
# printable characters but a space and "|", each at most 15 characters.
NAME = re.compile(r'[A-Za-z0-9_]{1,15}\Z')
PASSWORD = re.compile(r'[!-{}~]{1,15}\Z')


def _error(function, code):
    return 'f|%s|r|e|%d|' % (function, code)


class Accounts:
    def __init__(self, register_chat=None):
        self._lock = threading.Lock()
        self._by_name = {PLAYER: dict(READY_MADE)}
        self._next_uid = READY_MADE['uid'] + 1
        self._register_chat = register_chat

    def answer(self, function, fields):
        """The reply text of an account request, or None when the function is not one."""
        if function == '11':
            return self._register(fields)
        if function == '15':
            return self._login(fields)
        if function == '81':
            return self._user_info(fields)
        return None

    def _find(self, name):
        return self._by_name.get((name or '').lower())

    def _register(self, fields):
        name, password = fields.get('u', ''), fields.get('p', '')
        if not NAME.match(name) or not PASSWORD.match(password):
            return _error(11, REFUSED)
        with self._lock:
            if self._find(name):
                return _error(11, NAME_TAKEN)
            # The chat server holds the account too: without it the new player's login would end
            # at the chat.
            if self._register_chat and not self._register_chat(name, password):
                return _error(11, REFUSED)
            self._by_name[name.lower()] = {
                'name': name, 'password': password, 'uid': self._next_uid, 'email': fields.get('e', ''),
                'email_flag': fields.get('ef', '0'), 'country': fields.get('c', 'US'), 'avatar': '',
                'avatar_suffix': '', 'reputation': '0', 'trophies': '0'}
            self._next_uid += 1
        return 'f|11|r|s|'

    def _login(self, fields):
        with self._lock:
            account = self._find(fields.get('u'))
        if not account:
            return _error(15, NO_SUCH_PLAYER)
        if fields.get('p') != account['password']:
            return _error(15, WRONG_PASSWORD)
        return 'f|15|r|s|u|%d|t|7|' % account['uid']

    def _user_info(self, fields):
        with self._lock:
            if fields.get('n'):
                account = self._find(fields['n'])
            else:
                account = next((a for a in self._by_name.values() if str(a['uid']) == fields.get('u')), None)
        if not account:
            # Another player (one of the canned friends): the canned reply answers.
            return None if fields.get('n') else _error(81, NO_SUCH_PLAYER)
        # The client reads the values by place: the profile values 9 to 13 (none of them set here)
        # stand between the reputation and the trophy count.
        return ('f|81|r|s|u|%(uid)d|un|%(name)s|e|%(email)s|ef|%(email_flag)s|c|%(country)s|a|%(avatar)s|'
                'as|%(avatar_suffix)s|r|%(reputation)s|p9||p10||p11|0|p12||p13|0|tt|%(trophies)s|' % account)
