def make(name):
    raise SystemExit("music not written yet")
