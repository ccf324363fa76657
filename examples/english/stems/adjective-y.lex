# Adjectives that end in a consonant and y, which becomes i (happy,
# happier, happiest).
angry
busy
crazy
dirty
dry
early
easy
friendly
funny
happy
heavy
lazy
lucky
noisy
pretty
silly
tiny
ugly
