// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
// The nodes of 1900-2100 (earthnodes.h): the bytes of TARVELLO_NODES_FILE
// put into the program as they are, between two symbols. Nothing else is
// in this file, so that the section it switches to holds nothing else.
#ifndef TARVELLO_NODES_FILE
#error "TARVELLO_NODES_FILE names the shipped nodes"
#endif

#if defined(_WIN32)
#define TARVELLO_READ_ONLY ".section .rdata,\"dr\"\n"
#else
#define TARVELLO_READ_ONLY ".section .rodata\n"
#endif

asm(TARVELLO_READ_ONLY ".balign 16\n"
                       ".globl tarvello_shipped_nodes\n"
                       "tarvello_shipped_nodes:\n"
                       ".incbin \"" TARVELLO_NODES_FILE "\"\n"
                       ".globl tarvello_shipped_nodes_end\n"
                       "tarvello_shipped_nodes_end:\n"
                       ".byte 0\n"
                       ".text\n");
