#!/usr/bin/env python3
# Writes the SCORES.DAT of score.png: ten records of a 20-byte CP437 name and a
# little-endian 32-bit money value.
import struct
rows = [("Kasettikuningas", 41230), ("Jarnis-Jaska", 30517), ("Kolaparoni", 22876),
        ("VHS-Veikko", 15002), ("Laatunauhoittaja", 9480), ("Sekunda-Seppo", 5120),
        ("Donalds-Dani", 2210), ("Harakiri-Heikki", 840), ("Pihi Pertti", 215),
        ("Taksi-Tarja", 98)]
with open("SCORES.DAT", "wb") as f:
    for name, money in rows:
        f.write(name.encode("cp437").ljust(20, b"\0") + struct.pack("<i", money))
