#!/usr/bin/env bash
# Runs a window test on Qt's xcb platform, in an Xvfb and openbox of its
# own: what X11 does differently from offscreen (its key bindings, its
# selection) shows only there.
#   under_x.sh TEST [ARGS...]
source "$(dirname "$0")/../../testkit/xsession.sh"

start_xvfb 1280x1024x24
start_openbox
private_home
# The generic theme's bindings, whatever desktop the caller runs.
unset XDG_CURRENT_DESKTOP QT_QPA_PLATFORMTHEME QT_IM_MODULE
status=0
QT_QPA_PLATFORM=xcb "$@" || status=$?
exit "$status"
