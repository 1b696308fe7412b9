"""The page's clips in headless Chromium: a link opened with ?clip=1 downloads a clip of its
recording, which ffprobe and ffmpeg decode: one frame for each retrace of the run at exactly
70.086 a second, and a chosen frame as the native headless host's --dump-png of its step,
each pixel of it enlarged 5 x 6 (lossy, so within a tolerance). The same in WebM where the
browser is made to refuse H.264, and for the last 30 s of a longer session; a phone's Clip
button saves one; a recording that replays another way makes none, and a browser with no
encoder says it cannot make clips."""

import glob
import json
import os
import shutil
import subprocess
import time
from chromium import DevTools, poll
from device_checks import DESKTOP, STRIP_TEXT, centre, open_page, open_phone, touch
from phone_checks import UPRIGHT
from session_checks import link_to

# P held from the start: a walk with no key wait, so step s shows at retrace s alone and a run
# to step N is N + 1 frames.
LAST_STEP = 150
RECORDING = "0 press P\n# end: step %d\n" % LAST_STEP
# Links the page makes no clip of, and the words that say why: a checkpoint no machine has (the
# replay goes another way at once), a walk past the page's five minutes (21,025 retraces).
REFUSED = [
    ("a clip of a replay gone astray", "# checkpoint: step 0 machine 00000000\n" + RECORDING,
     "another way at step 0"),
    ("a clip past five minutes", "0 press P\n# end: step 21100\n", "longer than 5 minutes"),
]
# The frame compared, counted from the clip's first.
CHOSEN_FRAME = 120
# A walk past 30 s: the last 2103 retraces (30 s, rounded up) are steps 298 to 2400.
LONG_LAST_STEP = 2400
LONG_RECORDING = "0 press P\n# end: step %d\n" % LONG_LAST_STEP
PAST_RETRACES = 2103
GAME = (320, 200)
ENLARGED = (5, 6)
CLIP_SIZE = (GAME[0] * ENLARGED[0], GAME[1] * ENLARGED[1])
# A lossy frame against the exact picture: the mean difference of a colour channel, and the
# share of pixels whose every channel is within NEAR of it.
MOST_MEAN_DIFFERENCE = 4.0
NEAR = 32
LEAST_NEAR_SHARE = 0.98
# Scripts run in the page before its own: where H.264 is refused, and no encoder at all.
NO_H264 = """
  const isConfigSupported = VideoEncoder.isConfigSupported.bind(VideoEncoder);
  VideoEncoder.isConfigSupported = config => config.codec.startsWith("avc1")
    ? Promise.resolve({ supported: false, config }) : isConfigSupported(config);"""
NO_ENCODER = "delete window.VideoEncoder;"


def downloaded(folder, seconds=240):
    """The clip downloaded into folder, once whole, or None."""
    def whole():
        found = [path for path in glob.glob(os.path.join(folder, "zorban-*"))
                 if path.endswith((".mp4", ".webm"))]
        return found[0] if found else None
    return poll(whole, bool, seconds, every=0.5)


def probe(path, entries):
    result = subprocess.run(["ffprobe", "-v", "error", "-select_streams", "v", "-count_frames",
                             "-show_entries", "stream=" + entries, "-of",
                             "default=noprint_wrappers=1", path],
                            capture_output=True, text=True, timeout=300)
    return dict(line.split("=", 1) for line in result.stdout.split())


def frame_times(path):
    """Each frame's presentation time in the stream's time base, in order."""
    result = subprocess.run(["ffprobe", "-v", "error", "-select_streams", "v", "-show_entries",
                             "frame=pts", "-of", "csv=p=0", path],
                            capture_output=True, text=True, timeout=300)
    return [int(line) for line in result.stdout.split()]


def rgb_frame(path, index, size):
    """Frame `index` of a video (or the one picture of a PNG) as RGB bytes."""
    chooser = ["-vf", "select=eq(n\\,%d)" % index] if index is not None else []
    result = subprocess.run(["ffmpeg", "-v", "error", "-i", path, *chooser, "-frames:v", "1",
                             "-f", "rawvideo", "-pix_fmt", "rgb24", "-"],
                            capture_output=True, timeout=300)
    expected = size[0] * size[1] * 3
    if len(result.stdout) != expected:
        raise RuntimeError("%s frame %s: %d bytes, not %d" % (path, index, len(result.stdout),
                                                              expected))
    return result.stdout


def frame_against_dump(clip, index, dump):
    """How near the clip's frame is to the dump: each game pixel at the middle of its 5 x 6
    block. (mean channel difference, share of near pixels)."""
    frame = rgb_frame(clip, index, CLIP_SIZE)
    exact = rgb_frame(dump, None, GAME)
    total = 0
    near = 0
    for y in range(GAME[1]):
        row = (y * ENLARGED[1] + ENLARGED[1] // 2) * CLIP_SIZE[0]
        for x in range(GAME[0]):
            at = (row + x * ENLARGED[0] + ENLARGED[0] // 2) * 3
            want = (y * GAME[0] + x) * 3
            differences = [abs(frame[at + c] - exact[want + c]) for c in range(3)]
            total += sum(differences)
            near += max(differences) <= NEAR
    pixels = GAME[0] * GAME[1]
    return total / (pixels * 3), near / pixels


def open_clip_link(tools, address, folder, before_page=None, recording=RECORDING):
    allow_downloads(tools, folder)
    if before_page:
        tools.call("Page.addScriptToEvaluateOnNewDocument", {"source": before_page})
    tools.call("Page.navigate", {"url": address + "index.html?clip=1" + link_to(recording)})


def allow_downloads(tools, folder):
    os.makedirs(folder, exist_ok=True)
    tools.call_browser("Browser.setDownloadBehavior", {"behavior": "allow",
                                                       "downloadPath": folder})


def clip_faults(clip, container, recording, last_step, first_step, zorban, folder):
    """What is wrong with a clip of a walk's steps first_step to last_step, each at its own
    retrace from the clip's start: its file, size, frames and their times, and a chosen frame
    against --dump-png of its step. (faults, what was measured)."""
    faults = []
    if not clip.endswith("." + container):
        faults.append("a %s file, not %s" % (os.path.splitext(clip)[1], container))
    entries = probe(clip, "width,height,nb_read_frames,r_frame_rate,time_base")
    frames = int(entries.get("nb_read_frames", "0"))
    wanted_frames = last_step - first_step + 1
    if frames != wanted_frames:
        faults.append("%d frames, not the run's %d retraces" % (frames, wanted_frames))
    if (entries.get("width"), entries.get("height")) != tuple(map(str, CLIP_SIZE)):
        faults.append("%sx%s" % (entries.get("width"), entries.get("height")))
    if container == "mp4":
        num, den = map(int, entries.get("r_frame_rate", "0/1").split("/"))
        if num * 1000 != den * 70086:
            faults.append("frame rate %d/%d" % (num, den))
    # Each frame at its retrace, in the stream's time base (a millisecond in WebM).
    num, den = map(int, entries.get("time_base", "1/1000").split("/"))
    times = frame_times(clip)
    wanted = [round(k * 1000 * den / (70086 * num)) for k in range(wanted_frames)]
    if times != wanted:
        wrong = next((k for k, (a, b) in enumerate(zip(times, wanted)) if a != b),
                     min(len(times), len(wanted)))
        faults.append("frame %d at %s, not %s" % (wrong, times[wrong:wrong + 1],
                                                  wanted[wrong:wrong + 1]))
    script = os.path.join(folder, "walk.txt")
    with open(script, "w") as f:
        f.write(recording)
    dump = os.path.join(folder, "step.png")
    chosen = first_step + CHOSEN_FRAME
    subprocess.run([zorban, "--headless", "--script", script, "--steps", str(chosen),
                    "--dump-png", dump], check=True, timeout=300)
    mean, share = frame_against_dump(clip, CHOSEN_FRAME, dump)
    if mean > MOST_MEAN_DIFFERENCE or share < LEAST_NEAR_SHARE:
        faults.append("frame %d against --dump-png of step %d: mean difference %.2f, %.1f%% "
                      "near" % (CHOSEN_FRAME, chosen, mean, share * 100))
    return faults, "%s: %d frames, %s, frame %d mean difference %.2f (%.1f%% near)" % (
        os.path.basename(clip), frames, entries.get("r_frame_rate"), CHOSEN_FRAME, mean,
        share * 100)


def verdict(what, seconds, faults_and_seen):
    faults, seen = faults_and_seen
    return (what, not faults, "%s, made in %.0f s%s" % (seen, seconds, ": " + "; ".join(faults)
                                                         if faults else ""))


def check_link_clip(browser, address, zorban, work, name, before_page, container):
    """The link's clip: its frames, their times and a chosen frame."""
    folder = os.path.join(work, "clip_" + name)
    tools = DevTools(browser)
    try:
        started = time.time()
        open_clip_link(tools, address, folder, before_page)
        clip = downloaded(folder)
        seconds = time.time() - started
        messages = tools.evaluate("document.getElementById('messages').textContent")
    finally:
        tools.close()
    what = "a link's clip (%s)" % name
    if not clip:
        return (what, False, "no clip downloaded: " + messages.strip()[-300:])
    return verdict(what, seconds, clip_faults(clip, container, RECORDING, LAST_STEP, 0,
                                                    zorban, folder))


def check_last_seconds(browser, address, zorban, work):
    """Save clip's last 30 s of a session longer than that: its last 2103 retraces."""
    folder = os.path.join(work, "clip_last")
    tools = DevTools(browser)
    try:
        allow_downloads(tools, folder)
        open_page(tools, address + "index.html", DESKTOP)
        started = time.time()
        tools.evaluate("saveClip('last', %s), true" % json.dumps(LONG_RECORDING))
        clip = downloaded(folder)
        seconds = time.time() - started
        messages = tools.evaluate("document.getElementById('messages').textContent")
    finally:
        tools.close()
    what = "the last 30 s clip"
    if not clip:
        return (what, False, "no clip downloaded: " + messages.strip()[-300:])
    return verdict(what, seconds, clip_faults(
        clip, "mp4", LONG_RECORDING, LONG_LAST_STEP, LONG_LAST_STEP + 1 - PAST_RETRACES, zorban,
        folder))


def check_phone_button(browser, address, work):
    """A phone's Clip button saves the session's last 30 s, and the strip says so."""
    folder = os.path.join(work, "clip_phone")
    tools = DevTools(browser)
    try:
        allow_downloads(tools, folder)
        open_phone(tools, address, UPRIGHT)
        button = centre(tools, "[data-action=pastClip]")
        touch(tools, "touchStart", [button])
        time.sleep(0.12)
        touch(tools, "touchEnd", [])
        clip = downloaded(folder)
        strip = poll(lambda: tools.evaluate(STRIP_TEXT), lambda text: "clip saved: " in text,
                     seconds=10)
    except RuntimeError as error:
        return ("a phone's Clip button", False, str(error))
    finally:
        tools.close()
    frames = int(probe(clip, "nb_read_frames").get("nb_read_frames", "0")) if clip else 0
    ok = bool(clip) and frames > 0 and "clip saved: " in strip
    return ("a phone's Clip button", ok, "%s: %d frames; strip: %s" % (
        clip and os.path.basename(clip), frames, strip.replace("\n", " | ")))


def check_refused(browser, address, work, what, recording, words):
    """A link's recording the page makes no clip of: nothing downloaded, and the words why."""
    folder = os.path.join(work, "clip_refused")
    shutil.rmtree(folder, ignore_errors=True)
    tools = DevTools(browser)
    try:
        open_clip_link(tools, address, folder, recording=recording)
        said = tools.wait_for(
            "document.getElementById('messages')?.textContent.match(/no clip: .*/)?.[0]",
            "refused the clip", "document.getElementById('messages')?.textContent")
    except RuntimeError as error:
        return (what, False, str(error))
    finally:
        tools.close()
    ok = words in said and not os.listdir(folder)
    return (what, ok, "%s; %d files downloaded" % (said, len(os.listdir(folder))))


def check_cannot_encode(browser, address, work):
    """No encoder: the control says so, and the link's clip is refused in words."""
    folder = os.path.join(work, "clip_none")
    os.makedirs(folder, exist_ok=True)
    tools = DevTools(browser)
    try:
        open_clip_link(tools, address, folder, NO_ENCODER)
        said = tools.wait_for(
            "document.getElementById('save-clip')?.disabled && "
            "document.getElementById('messages')?.textContent.includes('no clip: ') && "
            "[document.getElementById('save-clip').textContent, "
            " document.getElementById('messages').textContent.match(/no clip: .*/)[0]]",
            "said it cannot make clips", "document.getElementById('messages')?.textContent")
    except RuntimeError as error:
        return ("a browser with no encoder", False, str(error))
    finally:
        tools.close()
    ok = said[0] == "No clips" and "cannot encode video" in said[1] and not os.listdir(folder)
    return ("a browser with no encoder", ok, "%s; %s" % tuple(said))


def run(browser, address, zorban, work):
    yield check_link_clip(browser, address, zorban, work, "H.264", None, "mp4")
    yield check_link_clip(browser, address, zorban, work, "VP9", NO_H264, "webm")
    yield check_last_seconds(browser, address, zorban, work)
    yield check_phone_button(browser, address, work)
    for what, recording, words in REFUSED:
        yield check_refused(browser, address, work, what, recording, words)
    yield check_cannot_encode(browser, address, work)
