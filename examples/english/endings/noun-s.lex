# Nouns that add -s in the plural: dog, dogs.
# Each ending is written as its two sides, the tags on the left and the letters
# on the right, separated by a TAB. <> is the empty string.
<N><Sg>	<>
<N><Pl>	s
