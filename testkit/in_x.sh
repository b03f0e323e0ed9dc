#!/usr/bin/env bash
# Runs a page test in an X display of its own (xsession.sh: an Xvfb
# on a free display number, openbox, a private HOME), for the engine whose
# browser needs one (WebKitGTK's MiniBrowser). The window manager gives the
# browser's window the focus, as a desktop does; without one the page never
# has it. The screen holds the largest viewport the tests ask for at GTK's
# scale 2, and the browser's toolbar.
#   in_x.sh COMMAND [ARGS...]
source "$(dirname "$0")/xsession.sh"

start_xvfb 3900x2400x24
start_openbox
private_home
status=0
"$@" || status=$?
exit "$status"
