"""The strategy chart as the window tests expect it, written out by hand from the printed
chart, never read from the program: the play letters of every row, the row a hand belongs
to, and the card values the screen reader and the accessible names spell out."""

CHART = {  # row: letters against upcards 2..10 and the Ace
    1: "PPPPPPPPPP", 2: "HHPPPPHHHH", 3: "HHHHHHHHHH", 4: "DDDDDDDDHH", 5: "PPPPPHHHHH",
    6: "PPPPPPHHHH", 7: "PPPPPPPPPP", 8: "PPPPPPPPSS", 9: "SSSSSSSSSS", 10: "HHHDDHHHHH",
    11: "HHDDDHHHHH", 12: "HDDDDHHHHH", 13: "SDDDDSSHHH", 14: "SSSSSSSSSS", 15: "SSSSSSSSSS",
    16: "SSSSSHHHHH", 17: "HHSSSHHHHH", 18: "DDDDDDDDDH", 19: "DDDDDDDDHH", 20: "HDDDDHHHHH",
    21: "HHHHHHHHHH",
}
VALUES = {"Ace": 1, "Jack": 11, "Queen": 12, "King": 13, **{str(v): v for v in range(2, 11)}}


def worth(value):
    return 10 if value >= 10 else value


def chart_row(first, second):
    if first == second:
        return {1: 1, 2: 2, 3: 2, 4: 3, 5: 4, 6: 5, 7: 6, 8: 7, 9: 8}.get(first, 9)
    if 1 in (first, second):
        other = second if first == 1 else first
        soft = {2: 10, 3: 10, 4: 11, 5: 11, 6: 12, 7: 13, 8: 14, 9: 14}
        if other in soft:
            return soft[other]
    total = worth(first) + worth(second)
    if total >= 17:
        return 15
    if total >= 13:
        return 16
    return {12: 17, 11: 18, 10: 19, 9: 20}.get(total, 21)


def column_of(upcard):
    """The grid column (1..10) of an upcard: 2..10 first, J, Q and K with the 10, the Ace last."""
    return 10 if upcard == 1 else min(upcard, 10) - 1
