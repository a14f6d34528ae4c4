#!/usr/bin/python3
"""Summarises MIDI files with mido, as a yardstick for our own reader.

Prints one line per file, track and figure: path<TAB>track index<TAB>figure<TAB>value.
Note-offs (and note-ons of velocity 0) end the earliest sounding note of the same channel and number.
"""
import collections
import sys

import mido
from mido.midifiles.meta import _META_SPEC_BY_TYPE


def meta_type_byte(msg):
    if msg.type in _META_SPEC_BY_TYPE:
        return _META_SPEC_BY_TYPE[msg.type].type_byte
    return getattr(msg, 'type_byte', None)


def summarise(path):
    midi = mido.MidiFile(path)
    yield 0, 'tracks', len(midi.tracks)
    yield 0, 'division', midi.ticks_per_beat
    for index, track in enumerate(midi.tracks):
        figures = collections.Counter()
        sounding = collections.defaultdict(collections.deque)
        tick = 0
        for msg in track:
            tick += msg.time
            figures['events'] += 1
            if msg.type == 'note_on' and msg.velocity > 0:
                figures['note_on'] += 1
                sounding[(msg.channel, msg.note)].append(tick)
            elif msg.type in ('note_on', 'note_off'):
                figures['note_off'] += 1
                started = sounding[(msg.channel, msg.note)]
                if started:
                    start = started.popleft()
                    figures['linked'] += 1
                    figures['note_tick_sum'] += start
                    figures['note_length_sum'] += tick - start
            elif msg.type == 'sysex':
                figures['sysex'] += 1
                figures['sysex_bytes'] += len(msg.data) + 1  # the end byte is ours too
            elif msg.is_meta:
                kind = meta_type_byte(msg)
                if kind is not None and 1 <= kind <= 15:
                    figures['text_kinds'] += 1
                if msg.type == 'text':
                    figures['text'] += 1
                elif msg.type == 'track_name':
                    figures['track_name'] += 1
                elif msg.type == 'set_tempo':
                    figures['tempo'] += 1
                    figures['tempo_sum'] += msg.tempo
                elif msg.type == 'time_signature':
                    figures['time_signature'] += 1
                    figures['time_signature_sum'] += msg.numerator * 1000 + msg.denominator
        for name in sorted(figures):
            if figures[name]:
                yield index, name, figures[name]


for path in sys.argv[1:]:
    for track, name, value in summarise(path):
        print(f'{path}\t{track}\t{name}\t{value}')
