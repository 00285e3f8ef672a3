#!/usr/bin/env python3
"""A second chat client for tests, driven line by line.

Usage: chat_peer.py JID PASSWORD PORT

Prints "READY" once logged in, and "IN <xml>" for every stanza it receives (on one line).
Reads commands from standard input, fields separated by tabs:
  raw <xml>                   send the text as it is
  message <to> <type> <body>  send a message
  items <jid> <name> ...      answer discovery item requests with these pairs, in this order
  quit                        log out and end
"""
import asyncio
import sys
import threading

import slixmpp
from slixmpp.xmlstream.handler import Callback
from slixmpp.xmlstream.matcher import MatchXPath
from xml.sax.saxutils import quoteattr

DISCO_ITEMS = "http://jabber.org/protocol/disco#items"


def say(text):
    sys.stdout.write(text.replace("\n", "\\n") + "\n")
    sys.stdout.flush()


class Peer(slixmpp.ClientXMPP):
    def __init__(self, jid, password):
        super().__init__(jid, password)
        self.items = []
        self.add_event_handler("session_start", self.on_start)
        self.add_event_handler("failed_auth", lambda _: say("FAILED"))
        self.add_filter("in", self.on_incoming)
        self.register_handler(Callback("disco items",
                                       MatchXPath("{jabber:client}iq/{%s}query" % DISCO_ITEMS),
                                       self.on_items))

    async def on_start(self, _):
        self.send_presence()
        await self.get_roster()
        say("READY")

    def on_incoming(self, stanza):
        say("IN " + str(stanza))
        return stanza

    def on_items(self, iq):
        if iq["type"] != "get":
            return
        body = "".join("<item jid=%s name=%s/>" % (quoteattr(j), quoteattr(n)) for j, n in self.items)
        self.send_raw("<iq type='result' id=%s to=%s><query xmlns='%s'>%s</query></iq>" % (
            quoteattr(iq["id"]), quoteattr(str(iq["from"])), DISCO_ITEMS, body))

    def command(self, line):
        fields = line.rstrip("\n").split("\t")
        if fields[0] == "raw":
            self.send_raw(fields[1])
        elif fields[0] == "message":
            self.send_message(mto=fields[1], mtype=fields[2], mbody=fields[3])
        elif fields[0] == "items":
            self.items = list(zip(fields[1::2], fields[2::2]))
        elif fields[0] == "quit":
            self.disconnect()
        say("DONE " + fields[0])


def main():
    jid, password, port = sys.argv[1], sys.argv[2], int(sys.argv[3])
    peer = Peer(jid, password)
    peer.add_event_handler("disconnected", lambda _: peer.loop.stop())
    loop = peer.loop

    def read_commands():
        for line in sys.stdin:
            loop.call_soon_threadsafe(peer.command, line)
        loop.call_soon_threadsafe(peer.disconnect)

    threading.Thread(target=read_commands, daemon=True).start()
    peer.connect(("127.0.0.1", port), disable_starttls=True)
    loop.run_forever()


if __name__ == "__main__":
    main()
