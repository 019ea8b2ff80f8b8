# A PNG of KWin's whole layout through its ScreenShot2 D-Bus interface: KWin writes the raw
# image into a pipe and describes it in the reply. Usage: kwin_shot.py FILE.png
import os
import subprocess
import sys

import dbus

bus = dbus.SessionBus()
shooter = dbus.Interface(bus.get_object("org.kde.KWin", "/org/kde/KWin/ScreenShot2"),
                         "org.kde.KWin.ScreenShot2")
read_end, write_end = os.pipe()
meta = shooter.CaptureArea(0, 0, 1280, 800, {"native-resolution": True},
                           dbus.types.UnixFd(write_end))
os.close(write_end)
data = b""
with os.fdopen(read_end, "rb") as pipe:
    while chunk := pipe.read(1 << 20):
        data += chunk
width, height, stride = int(meta["width"]), int(meta["height"]), int(meta["stride"])
# QImage's 32-bit formats lie in memory as B, G, R, A on this machine.
pixels = b"".join(data[row * stride: row * stride + width * 4] for row in range(height))
rgb = bytearray(width * height * 3)
rgb[0::3], rgb[1::3], rgb[2::3] = pixels[2::4], pixels[1::4], pixels[0::4]
subprocess.run(["convert", "ppm:-", sys.argv[1]],
               input=b"P6 %d %d 255\n" % (width, height) + bytes(rgb), check=True)
