#!/usr/bin/env python3
"""Writes a class file of answer sheets, one column per question, to standard output.

Usage: make_sheets.py SHEETS

The same count always gives the same file. Most answers are letters the question takes; a few
are left blank or marked twice, as scanned sheets have them.
"""
import random
import sys

TESTS = (("E", 75, False), ("M", 60, True), ("R", 40, False), ("S", 40, False))


def answer_table(question, five):
    """256 answers for one question, to be picked from by a random byte."""
    odd = "ABCDE" if five else "ABCD"
    even = "FGHJK" if five else "FGHJ"
    letters = odd if question % 2 else even
    # Blanks and double marks, about one answer in twenty each.
    table = ["", letters[0] + letters[-1]] * 13
    while len(table) < 256:
        table += letters[: 256 - len(table)]
    return table


def main():
    sheets = int(sys.argv[1])
    rng = random.Random(20240615)
    columns = [(prefix, q, five) for prefix, count, five in TESTS for q in range(1, count + 1)]
    header = ["id"] + [f"{prefix}{q}" for prefix, q, _ in columns]
    tables = [answer_table(q, five) for _, q, five in columns]
    out = sys.stdout
    out.write(",".join(header) + "\n")
    for sheet in range(1, sheets + 1):
        answers = [table[byte] for table, byte in zip(tables, rng.randbytes(len(tables)))]
        out.write(f"S{sheet:07d}," + ",".join(answers) + "\n")


if __name__ == "__main__":
    main()
