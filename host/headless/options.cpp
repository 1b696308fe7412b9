// The headless host's options are parsed here.
