#!/usr/bin/python3
"""Small X clients the window tests need beyond xdotool and xprop.

  x11_helper.py outer WINDOW
      prints "X Y WIDTH HEIGHT" of the window's top-level frame (the
      window itself where no window manager framed it)
  x11_helper.py managed
      exits with 0 where a window manager runs (some client redirects the
      root window's substructure, as every one does, twm included)
  x11_helper.py lies-above UPPER LOWER
      exits with 0 where UPPER's top-level frame lies above LOWER's in the
      X server's own stacking order (which some window managers' EWMH
      stacking list, jwm's, does not follow)
  x11_helper.py above WINDOW
      asks the window manager to keep WINDOW above others (_NET_WM_STATE)
  x11_helper.py map-back WINDOW
      maps WINDOW, as another program would, and waits up to ten seconds
      for it to be unmapped again after its MapNotify; exits with 0 where
      it was, 1 where it stays mapped
  x11_helper.py lying-wm LEFT,RIGHT,TOP,BOTTOM [X,Y,WIDTH,HEIGHT]
      a window manager that maps and configures what it is asked to, as
      it is asked to, and lies: every window's _NET_FRAME_EXTENTS are the
      given ones (negative ones written as the cardinals they become),
      also in answer to _NET_REQUEST_FRAME_EXTENTS, and _NET_WORKAREA is
      the given rectangle. Prints "ready" once it manages the screen.
  x11_helper.py silent-clipboard
      owns CLIPBOARD and PRIMARY and never answers a request for them, as
      a program that hangs would. Prints "ready" once it owns both.
"""

import select
import sys
import time

from Xlib import X, Xatom, display, error
from Xlib.protocol import event


def cardinals(values):
    return [v & 0xFFFFFFFF for v in values]


def top_level(d, window_id):
    window = d.create_resource_object("window", window_id)
    root = d.screen().root
    while True:
        tree = window.query_tree()
        if tree.parent == root or tree.parent == 0:
            return window
        window = tree.parent


def lies_above(d, upper, lower):
    # query_tree lists the root's children bottom to top.
    order = [c.id for c in d.screen().root.query_tree().children]
    return order.index(top_level(d, upper).id) > order.index(top_level(d, lower).id)


def outer(d, window_id):
    window = top_level(d, window_id)
    root = d.screen().root
    g = window.get_geometry()
    pos = window.translate_coords(root, 0, 0)
    # translate_coords gives root's origin in the window; the window's
    # origin on the root is its negation, less the border.
    print(-pos.x - g.border_width, -pos.y - g.border_width,
          g.width + 2 * g.border_width, g.height + 2 * g.border_width)


def above(d, window_id):
    root = d.screen().root
    message = event.ClientMessage(
        window=d.create_resource_object("window", window_id),
        client_type=d.intern_atom("_NET_WM_STATE"),
        data=(32, [1, d.intern_atom("_NET_WM_STATE_ABOVE"), 0, 2, 0]))
    root.send_event(message, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
    d.sync()


def map_back(d, window_id):
    # Events from the window itself, so that its unmapping is seen after its
    # mapping, whoever frames it.
    window = d.create_resource_object("window", window_id)
    window.change_attributes(event_mask=X.StructureNotifyMask)
    window.map()
    d.sync()
    mapped = False
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        while d.pending_events():
            e = d.next_event()
            if e.type == X.MapNotify and e.window.id == window_id:
                mapped = True
            elif e.type == X.UnmapNotify and e.window.id == window_id and mapped:
                return True
        select.select([d], [], [], max(0, deadline - time.monotonic()))
    return False


def lying_wm(d, extents, workarea):
    screen = d.screen()
    root = screen.root
    atom = d.intern_atom
    frame_extents = atom("_NET_FRAME_EXTENTS")
    request = atom("_NET_REQUEST_FRAME_EXTENTS")
    root.change_attributes(event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
    d.sync()
    check = root.create_window(-1, -1, 1, 1, 0, X.CopyFromParent, X.InputOnly, X.CopyFromParent)
    check.change_property(atom("_NET_WM_NAME"), atom("UTF8_STRING"), 8, b"lying-wm")
    for w in (root, check):
        w.change_property(atom("_NET_SUPPORTING_WM_CHECK"), Xatom.WINDOW, 32, [check.id])
    root.change_property(atom("_NET_SUPPORTED"), Xatom.ATOM, 32,
                         [request, frame_extents, atom("_NET_WORKAREA"), atom("_NET_WM_STATE")])
    if workarea:
        root.change_property(atom("_NET_WORKAREA"), Xatom.CARDINAL, 32, cardinals(workarea))
    d.sync()
    print("ready", flush=True)

    def lie_to(window):
        window.change_property(frame_extents, Xatom.CARDINAL, 32, cardinals(extents))

    while True:
        e = d.next_event()
        try:
            if e.type == X.MapRequest:
                lie_to(e.window)
                e.window.change_property(atom("WM_STATE"), atom("WM_STATE"), 32, [1, 0])
                e.window.map()
            elif e.type == X.ConfigureRequest:
                values = {}
                for flag, name in ((X.CWX, "x"), (X.CWY, "y"), (X.CWWidth, "width"),
                                   (X.CWHeight, "height")):
                    if e.value_mask & flag:
                        values[name] = getattr(e, name)
                if values:
                    e.window.configure(**values)
            elif e.type == X.ClientMessage and e.client_type == request:
                lie_to(e.window)
            d.flush()
        except error.BadWindow:
            pass


def silent_clipboard(d):
    window = d.screen().root.create_window(-1, -1, 1, 1, 0, X.CopyFromParent, X.InputOnly,
                                           X.CopyFromParent)
    for name in ("CLIPBOARD", "PRIMARY"):
        window.set_selection_owner(d.intern_atom(name), X.CurrentTime)
    d.sync()
    print("ready", flush=True)
    while True:
        d.next_event()  # SelectionRequest among them, left unanswered


def main():
    d = display.Display()
    command = sys.argv[1]
    if command == "managed":
        masks = d.screen().root.get_attributes().all_event_masks
        sys.exit(0 if masks & X.SubstructureRedirectMask else 1)
    elif command == "lies-above":
        sys.exit(0 if lies_above(d, int(sys.argv[2], 0), int(sys.argv[3], 0)) else 1)
    elif command == "outer":
        outer(d, int(sys.argv[2], 0))
    elif command == "above":
        above(d, int(sys.argv[2], 0))
    elif command == "map-back":
        sys.exit(0 if map_back(d, int(sys.argv[2], 0)) else 1)
    elif command == "lying-wm":
        extents = [int(v) for v in sys.argv[2].split(",")]
        workarea = [int(v) for v in sys.argv[3].split(",")] if len(sys.argv) > 3 else None
        lying_wm(d, extents, workarea)
    elif command == "silent-clipboard":
        silent_clipboard(d)
    else:
        sys.exit(f"unknown command {command}")


if __name__ == "__main__":
    main()
