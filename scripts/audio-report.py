#!/ usr / bin / env python3
"""Measures a recording of the game against the music alone.

The game is recorded with SDL's disk audio driver (48 kHz stereo 32-bit float, the format the
game asks for):

    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=race.raw xvfb-run -a laneclash --autoplay --levels 2
    laneclash_sounds clips/          # every sound the game makes, as WAV files
    scripts/audio-report.py race.raw clips/

Each second of the recording is matched against the two music pieces (best offset and level);
what the music does not explain is the rest of the game's sound. The report gives the share of
seconds where that rest is audible, the peak level of the recording and how many samples sit
above the mixer's limiter knee, and which one-shot sounds were found in the rest (by matched
filtering against their clips). Needs numpy (Debian: python3-numpy).
"""

import argparse
import pathlib
import sys

import numpy as np

RATE = 48000
LOW_RATE = 12000  # matching runs at a quarter of the rate
KNEE = 0.8  # the mixer's soft limiter bends sums above this
AUDIBLE_RMS = 0.01  # -40 dBFS: a rest this loud is heard over the music
ONE_SHOTS = ["beep", "go", "click", "coin", "hit", "explosion", "launch", "landing", "boost",
             "slowdown", "fanfare", "sting"]
MUSIC = ["music", "race_music"]


def read_float_wav(path):
    """(samples as frames x channels, sample rate) of a 32-bit float WAV."""
    data = pathlib.Path(path).read_bytes()
    at, channels, rate, body = 12, 1, RATE, None
    while at + 8 <= len(data):
        chunk, size = data[at:at + 4], int.from_bytes(data[at + 4:at + 8], "little")
        if chunk == b"fmt ":
            channels = int.from_bytes(data[at + 10:at + 12], "little")
            rate = int.from_bytes(data[at + 12:at + 16], "little")
        elif chunk == b"data":
            body = np.frombuffer(data[at + 8:at + 8 + size], dtype="<f4")
        at += 8 + size + (size & 1)
    return body.reshape(-1, channels), rate


def resample(mono, rate, to_rate):
    """Linear interpolation, as the game's mixer resamples."""
    count = int(len(mono) * to_rate / rate)
    return np.interp(np.arange(count) * (rate / to_rate), np.arange(len(mono)), mono)


def decimate(signal):
    factor = RATE // LOW_RATE
    usable = len(signal) // factor * factor
    return signal[:usable].reshape(-1, factor).mean(axis=1)


def best_offset(window, piece):
    """Offset into the (looping) piece where the window matches best, and how well (0..1)."""
    extended = np.concatenate([piece, piece[:len(window)]])
    size = 1 << int(np.ceil(np.log2(len(extended) + len(window))))
    corr = np.fft.irfft(np.fft.rfft(extended, size) * np.conj(np.fft.rfft(window, size)), size)
    corr = corr[:len(piece)]
    energy = np.cumsum(np.concatenate([[0.0], extended ** 2]))
    local = energy[len(window):len(window) + len(piece)] - energy[:len(piece)]
    norm = np.sqrt(np.maximum(local, 1e-12) * max(np.dot(window, window), 1e-12))
    score = corr / norm
    best = int(np.argmax(score))
    return best, float(score[best])


def rest_of_window(window, piece, offset):
    """The window minus the best-scaled piece near offset (searched a few samples around it)."""
    extended = np.concatenate([piece, piece[:len(window) + 16]])
    best = None
    for shift in range(-8, 9):
        start = (offset + shift) % len(piece)
        reference = extended[start:start + len(window)]
        level = np.dot(window, reference) / max(np.dot(reference, reference), 1e-12)
        rest = window - level * reference
        energy = float(np.dot(rest, rest))
        if best is None or energy < best[0]:
            best = (energy, rest)
    return best[1]


def found_one_shots(rest, clips):
    """How often each one-shot clip shows in the rest (normalised matched filter above 0.5).

    Both sides are differentiated first: that tilts the spectrum up, so the motors' low hum,
    which fills most of a race's energy, does not drown the hits."""
    low = np.diff(decimate(rest))
    heard = {}
    for name, clip in clips.items():
        clip = np.diff(clip)
        size = 1 << int(np.ceil(np.log2(len(low) + len(clip))))
        corr = np.fft.irfft(np.fft.rfft(low, size) * np.conj(np.fft.rfft(clip, size)), size)
        corr = corr[:len(low) - len(clip)]
        energy = np.cumsum(np.concatenate([[0.0], low ** 2]))
        local = energy[len(clip):len(clip) + len(corr)] - energy[:len(corr)]
        score = corr / np.sqrt(np.maximum(local, 1e-12) * np.dot(clip, clip))
        # Matches closer than half a second are one sound: a tone matches over a wide lobe.
        hits = np.nonzero(score > 0.5)[0]
        heard[name] = int(len(hits) > 0) + int((np.diff(hits) > LOW_RATE // 2).sum())
    return heard


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("recording", help="raw 48 kHz stereo float32 from SDL's disk driver")
    parser.add_argument("clips", help="folder of the game's sounds (laneclash_sounds)")
    args = parser.parse_args()

    stereo = np.fromfile(args.recording, dtype="<f4").reshape(-1, 2)
    mono = stereo.mean(axis=1).astype(np.float64)
    seconds = len(mono) // RATE
    clips_dir = pathlib.Path(args.clips)

    pieces, low_pieces = [], []
    for name in MUSIC:
        samples, rate = read_float_wav(clips_dir / f"{name}.wav")
        piece = resample(samples.mean(axis=1), rate, RATE)
        pieces.append(piece)
        low_pieces.append(decimate(piece))

    rest = np.zeros(seconds * RATE)
    audible, silent = 0, 0
    for s in range(seconds):
        window = mono[s * RATE:(s + 1) * RATE]
        if np.abs(window).max() == 0.0:
            silent += 1
            continue
        matches = [best_offset(decimate(window), low) for low in low_pieces]
        which = int(np.argmax([score for _, score in matches]))
        offset = matches[which][0] * (RATE // LOW_RATE)
        rest[s * RATE:(s + 1) * RATE] = rest_of_window(window, pieces[which], offset)
        rms = float(np.sqrt(np.mean(rest[s * RATE:(s + 1) * RATE] ** 2)))
        audible += rms > AUDIBLE_RMS

    one_shots = {}
    for name in ONE_SHOTS:
        samples, rate = read_float_wav(clips_dir / f"{name}.wav")
        one_shots[name] = resample(samples.mean(axis=1), rate, LOW_RATE)
    heard = found_one_shots(rest, one_shots)

    peak = float(np.abs(stereo).max())
    over_knee = int((np.abs(stereo) > KNEE).sum())
    print(f"recording: {len(mono) / RATE:.1f} s, {silent} s of digital silence")
    print(f"seconds with sound besides the music (rest above {AUDIBLE_RMS} RMS): "
          f"{audible} of {seconds} ({100.0 * audible / max(seconds, 1):.0f}%)")
    print(f"peak level: {peak:.4f} ({20 * np.log10(max(peak, 1e-9)):.2f} dBFS); "
          f"samples above the limiter knee {KNEE}: {over_knee} "
          f"({100.0 * over_knee / stereo.size:.3f}%); at or over full scale: "
          f"{int((np.abs(stereo) >= 1.0).sum())}")
    print("one-shot sounds found: " +
          ", ".join(f"{name} {count}" for name, count in heard.items()))
    return 0


if __name__ == "__main__":
    sys.exit(main())
