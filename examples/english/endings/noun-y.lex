# Nouns that end in a consonant and y, which becomes ies in the plural: city, cities.
# The ending begins with the y of the stem, so that it can change it.
y<N><Sg>	y
y<N><Pl>	ies
