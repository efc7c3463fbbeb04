#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
"""Makes a PE file's header say what the file is: NSIS's installer stub
comes without its relocations, yet says that Windows may load it anywhere
(DYNAMIC_BASE, and HIGH_ENTROPY_VA, which needs it). Without relocations
both claims are taken away: Windows loads it at its own base. A file with
relocations is left as it is.

  fixedbase.py FILE
"""
import sys

import pefile

DYNAMIC_BASE = pefile.DLL_CHARACTERISTICS["IMAGE_DLLCHARACTERISTICS_DYNAMIC_BASE"]
HIGH_ENTROPY_VA = pefile.DLL_CHARACTERISTICS["IMAGE_DLLCHARACTERISTICS_HIGH_ENTROPY_VA"]
RELOCATIONS = pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_BASERELOC"]


def main(path):
    pe = pefile.PE(path, fast_load=True)
    header = pe.OPTIONAL_HEADER
    if header.DATA_DIRECTORY[RELOCATIONS].Size == 0:
        header.DllCharacteristics &= ~(DYNAMIC_BASE | HIGH_ENTROPY_VA)
        if header.CheckSum:
            header.CheckSum = pe.generate_checksum()
    data = pe.write()
    pe.close()
    with open(path, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
