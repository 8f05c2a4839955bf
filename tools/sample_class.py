#!/usr/bin/env python3
"""Writes a class of answer sheets for the README's summary picture, to standard output.

Usage: sample_class.py ITEMS_CSV [SHEETS]

The keys come from ITEMS_CSV, the item analysis that vantor-score --items writes (of any class,
an empty one too), so that they are the program's own. Each student has an ability and each question a
difficulty, so that stronger students get more right, as in a real class; a wrong answer
favours one tempting letter. Mathematics 33 is planted with a wrong key: the stronger students
choose the letter after the keyed one. The same arguments always give the same file.
"""
import csv
import math
import random
import sys

TESTS = (("english", 4), ("math", 5), ("reading", 4), ("science", 4))
MISKEYED = ("math", 33)


def offered(question, letters):
    return ("ABCDE" if question % 2 else "FGHJK")[:letters]


def main():
    with open(sys.argv[1], newline="") as items:
        rows = list(csv.DictReader(items))
    # Reading 19's key is open: any one answer counts, A as well as any.
    keys = ["".join(row["key"] or "A" for row in rows if row["test"] == test) for test, _ in TESTS]
    sheets = int(sys.argv[2]) if len(sys.argv) > 2 else 120
    rng = random.Random(24)
    difficulty = {}
    tempting = {}
    for (test, letters), key in zip(TESTS, keys):
        for q, right in enumerate(key, 1):
            difficulty[test, q] = rng.gauss(-0.3, 1.0)
            wrong = [c for c in offered(q, letters) if c != right]
            tempting[test, q] = rng.choice(wrong)
    print("id," + ",".join(test for test, _ in TESTS))
    for sheet in range(1, sheets + 1):
        ability = rng.gauss(0, 1)
        cells = []
        for (test, letters), key in zip(TESTS, keys):
            answers = []
            for q, right in enumerate(key, 1):
                choices = offered(q, letters)
                if (test, q) == MISKEYED:
                    # The stronger the student, the likelier the letter after the key.
                    right = choices[(choices.index(right) + 1) % len(choices)]
                chance = 1 / (1 + math.exp(difficulty[test, q] - 1.4 * ability))
                draw = rng.random()
                if draw < chance:
                    answers.append(right)
                elif draw < chance + 0.03:
                    answers.append("-")
                elif rng.random() < 0.5:
                    answers.append(tempting[test, q] if tempting[test, q] != right else choices[0])
                else:
                    answers.append(rng.choice([c for c in choices if c != right]))
            cells.append("".join(answers))
        print(f"Student {sheet:03d}," + ",".join(cells))


if __name__ == "__main__":
    main()
