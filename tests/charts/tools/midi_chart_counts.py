#!/usr/bin/python3
"""Counts what a notes.mid should give a chart, straight from mido's reading of the file.

Prints path<TAB>figure<TAB>value lines; figures: tempo_changes, time_signatures, sections, and per
instrument and difficulty (the chart's numbers: instrument 0 Guitar .. 13, difficulty 0 Expert .. 3 Easy)
notes/<instrument>/<difficulty>, star_power/<instrument> and, for guitar tracks, note_ticks/<instrument>/<difficulty>
(the distinct ticks of the notes: one gameplay note each when a chord's members share their sustain).
"""
import collections
import sys

import mido

GUITAR, DRUMS, VOCALS, EVENTS, BEAT = range(5)
ROLES = {
    'part guitar': (GUITAR, 0), 't1 gems': (GUITAR, 0), 'part guitar coop': (GUITAR, 1),
    'part bass': (GUITAR, 2), 'part rhythm': (GUITAR, 10), 'part keys': (GUITAR, 3),
    'part guitar ghl': (GUITAR, 5), 'part bass ghl': (GUITAR, 6), 'part rhythm ghl': (GUITAR, 12),
    'part guitar coop ghl': (GUITAR, 13), 'part drums': (DRUMS, 4), 'part drum': (DRUMS, 4),
    'part vocals': (VOCALS, 7), 'events': (EVENTS, None), 'beat': (BEAT, None),
}
SIX_FRET = {5, 6, 12, 13}
# Lowest number of each difficulty's block (one below its base), with the chart's difficulty number.
BLOCKS = [(58, 3), (70, 2), (82, 1), (94, 0)]


def chunk_name(track):
    for msg in track:
        if msg.type == 'track_name':
            name = msg.name.lower()
            if 'part' in name or name in ('t1 gems', 'events', 'beat'):
                return name
    return None


def notes_of(track):
    """(note-on tick, number, position in the track) of every note-on ended by a note-off."""
    sounding = collections.defaultdict(collections.deque)
    found = []
    tick = 0
    for position, msg in enumerate(track):
        tick += msg.time
        if msg.type == 'note_on' and msg.velocity > 0:
            sounding[(msg.channel, msg.note)].append((tick, msg.note, position))
        elif msg.type in ('note_on', 'note_off') and sounding[(msg.channel, msg.note)]:
            found.append(sounding[(msg.channel, msg.note)].popleft())
    return sorted(found, key=lambda note: note[2])


def block_of(number):
    for low, difficulty in BLOCKS:
        if low <= number <= low + 8:
            return difficulty, number - low  # position 0 is base - 1
    return None, None


def count_guitar(track, instrument, figures):
    switch_at = min((p for p, msg in enumerate(track) if msg.type == 'text'
                     and msg.text in ('ENHANCED_OPENS', '[ENHANCED_OPENS]')), default=None)
    notes = notes_of(track)
    numbers = [n for _, n, _ in notes]
    star = 103 if 116 not in numbers and numbers.count(103) >= 2 else 116
    figures[f'star_power/{instrument}'] += numbers.count(star)
    ticks = collections.defaultdict(set)
    for tick, number, position in notes:
        if number in (star, 103, 104):
            continue
        difficulty, slot = block_of(number)
        if difficulty is None:
            continue
        if instrument in SIX_FRET:
            lane = 0 <= slot <= 6
        else:
            lane = 2 <= slot <= 6 or (slot == 1 and switch_at is not None and switch_at < position)
        if lane:
            figures[f'notes/{instrument}/{difficulty}'] += 1
            ticks[difficulty].add(tick)
    for difficulty, distinct in ticks.items():
        figures[f'note_ticks/{instrument}/{difficulty}'] = len(distinct)


def count_drums(track, figures):
    for _, number, _ in notes_of(track):
        if number == 116:
            figures['star_power/4'] += 1
        difficulty, slot = block_of(number)
        if difficulty is not None and 1 <= slot <= 7:
            figures[f'notes/4/{difficulty}'] += 1


def count_sync(track, kind):
    ticks, tick = set(), 0
    for msg in track:
        tick += msg.time
        if msg.type == kind:
            ticks.add(tick)
    return len(ticks) + (0 if 0 in ticks else 1)  # the chart's default at tick 0 stays


def count_sections(track):
    sections = 0
    for msg in track:
        if msg.type != 'text':
            continue
        if '[section ' in msg.text and '_ENDOFSONG' not in msg.text:
            sections += len(msg.text) >= len('[section ') + 1
        elif '[prc_' in msg.text:
            sections += len(msg.text) >= len('[prc_') + 1
    return sections


def summarise(path):
    midi = mido.MidiFile(path)
    figures = collections.Counter()
    figures['tempo_changes'] = count_sync(midi.tracks[0], 'set_tempo')
    figures['time_signatures'] = count_sync(midi.tracks[0], 'time_signature')
    sections = 0
    for track in midi.tracks[1:]:
        role = ROLES.get(chunk_name(track))
        if role is None:
            continue
        kind, instrument = role
        if kind == GUITAR:
            count_guitar(track, instrument, figures)
        elif kind == DRUMS:
            count_drums(track, figures)
        elif kind == EVENTS:
            sections += count_sections(track)
    figures['sections'] = sections or 10  # ten default sections when the file has none
    return figures


for path in sys.argv[1:]:
    for name, value in sorted(summarise(path).items()):
        if value:
            print(f'{path}\t{name}\t{value}')
