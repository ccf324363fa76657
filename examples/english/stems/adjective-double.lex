# Adjectives that double their final consonant (big, bigger, biggest).
big
fat
fit
flat
glad
hot
mad
red
sad
thin
wet
